#include "hosts/window/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/audio_render.h"
#include "hosts/frame_update.h"
#include "hosts/key_map.h"
#include "hosts/pace_clock.h"
#include "hosts/pointer_motion.h"
#include "hosts/shown_picture.h"
#include "hosts/window/end_signals.h"
#include "hosts/window/message_box.h"
#include "hosts/window/quiet_sound.h"
#include "hosts/window/sdl_audio.h"
#include "hosts/window/sdl_window.h"
#include "hosts/window/timeline_mirror.h"
#include "hosts/window/window_drivers.h"
#include "hosts/window/window_events.h"
#include "pc/cp437.h"

namespace pimu {
namespace {

// Shown under the last screen while the window waits to be let go (CP437).
constexpr const char* kLetGoPrompt = "Bitte ein Tastendruck f\x81r Spielende ";

// Whether anybody can see what the driver shows (SDL's offscreen and dummy drivers: no).
bool DriverIsSeen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

constexpr VirtualTime kPruneEvery = kNanosPerSecond;
// The longest step between checks while nothing happens (also the longest wait for a key to
// take effect then).
constexpr VirtualTime kIdleSlice = 40'000'000;

DeskKey DeskKeyOf(SDL_Keycode sym, bool numLock) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return DeskKey::Enter;
    case SDLK_ESCAPE:
      return DeskKey::Escape;
    case SDLK_BACKSPACE:
      return DeskKey::Backspace;
    case SDLK_TAB:
      return DeskKey::Tab;
    case SDLK_UP:
      return DeskKey::Up;
    case SDLK_DOWN:
      return DeskKey::Down;
    case SDLK_LEFT:
      return DeskKey::Left;
    case SDLK_RIGHT:
      return DeskKey::Right;
    case SDLK_HOME:
      return DeskKey::Home;
    case SDLK_END:
      return DeskKey::End;
    case SDLK_PAGEUP:
      return DeskKey::PageUp;
    case SDLK_PAGEDOWN:
      return DeskKey::PageDown;
    case SDLK_INSERT:
      return DeskKey::Insert;
    case SDLK_DELETE:
      return DeskKey::Delete;
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return static_cast<DeskKey>(static_cast<int>(DeskKey::F1) + (sym - SDLK_F1));
  }
  // Without Num Lock the number pad moves, as on the PC; with it, it types digits as text.
  if (!numLock) {
    switch (sym) {
      case SDLK_KP_8:
        return DeskKey::Up;
      case SDLK_KP_2:
        return DeskKey::Down;
      case SDLK_KP_4:
        return DeskKey::Left;
      case SDLK_KP_6:
        return DeskKey::Right;
      case SDLK_KP_7:
        return DeskKey::Home;
      case SDLK_KP_1:
        return DeskKey::End;
      case SDLK_KP_9:
        return DeskKey::PageUp;
      case SDLK_KP_3:
        return DeskKey::PageDown;
      case SDLK_KP_0:
        return DeskKey::Insert;
      case SDLK_KP_PERIOD:
        return DeskKey::Delete;
      default:
        break;
    }
  }
  return DeskKey::Other;
}

DeskModifiers ModifiersOf(Uint16 mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// SDL itself, started with the backend and shut down after everything it made.
struct SdlSession {
  explicit SdlSession(const std::string& headlessCommand) {
    // The window's pixels are drawn here, whole factors only, so no GL is needed: asking the
    // driver whether it would be quicker would cost a GL start of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SIGINT and SIGTERM are the backend's own (EndSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Only drivers that show a window, unless the user names one (SDL_VIDEODRIVER, which the
    // hint gives way to): without a display SDL would fall back to its offscreen driver and the
    // game would run unseen. kmsdrm is left to be named: it draws on the machine's own screen
    // even when nobody sits there (the game started over SSH), or on nothing while a desktop
    // holds that screen.
    const DisplayFacts displays{Environment("SDL_VIDEODRIVER"), Environment("DISPLAY"),
                                Environment("WAYLAND_DISPLAY")};
    const std::string drivers = WindowDriversFor(displays);
    if (displays.namedDriver.empty() && drivers.empty()) {
      throw std::runtime_error(NoWindowMessage(displays, headlessCommand, ""));
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      throw std::runtime_error(NoWindowMessage(displays, headlessCommand, SDL_GetError()));
    }
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const PortOptions& options)
      : session_(options.headlessCommand),
        window_(options.scale, options.fullscreen),
        audioFile_(options.audioFile) {
    int rate = std::max(window_.RefreshRate(), 1);
    frameInterval_ = kNanosPerSecond / rate;
    // The game runs about one display frame ahead, then sleeps until the clocks agree again.
    slice_ = std::clamp<VirtualTime>(frameInterval_, 4'000'000, 20'000'000);
    motion_.SetPicture(window_.PictureInWindow(), window_.UnitsPerPixel());
    SDL_StartTextInput();
    Present(nullptr);
    // The device opens once the window shows its first picture: finding and opening it may take
    // a while, and nothing plays before the game runs.
    audio_.emplace(mirror_);
    audio_->Open(0);
  }

  void OnTime(MachineFeed& machine) override {
    VirtualTime now = machine.Now();
    if (now < nextCheck_) return;
    bool busy = Check(machine, now);
    // While nothing happens (a still picture, no input) the game runs further ahead between
    // checks, so the waiting game wakes the host less often; anything shown or typed brings the
    // step back to one display frame.
    idleSlice_ = busy ? slice_ : std::min(std::max(idleSlice_, slice_) * 2, kIdleSlice);
    nextCheck_ = now + idleSlice_;
  }

  // Shows the last screen, with the prompt under it, until a key, a click or the window's
  // close; an error also gets a message box of the window system, seen even when the window
  // is behind others. Without anybody to see the window it ends at once.
  void KeepShown(MachineFeed& m, const ProgramEnd& end) override {
    if (!DriverIsSeen()) return;
    audio_->Close();
    ScreenDevice& s = m.ScreenAfterEnd();
    s.SetTextColor(7);
    s.MoveTextCursor(s.Rows(), 1);
    s.PrintText(kLetGoPrompt, false);
    s.TakePixelCount();  // the game is over: the prompt costs it no time
    ShowSystemPointer(true);
    shown_.TakeWithoutPointer(m);
    ShowAgain();
    if (end.reason == EndReason::Error) {
      ShowErrorBox(window_.Handle(), Cp437ToUtf8(end.message), signals_);
    }
    // What came before the screen was there to read is no answer to it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ShowAgain();
    // An end signal lets the window go as its close does.
    EndSignals::Waking closing(signals_, [] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    SDL_Event event;
    while (!signals_.Arrived() && SDL_WaitEvent(&event) != 0) {
      if (LetsGo(event)) return;
    }
  }

  void Finish(MachineFeed& machine) override {
    // The window goes at once; the audio device takes a few buffers to let go.
    window_.Hide();
    audio_->Close();
    if (!audioFile_.empty()) RenderToWav(machine.sound().Timeline(), machine.Now(), audioFile_);
  }

 private:
  // Pumps events, hands the final sound to the audio thread, sleeps while virtual time is ahead
  // of the wall clock, and presents when the picture or the pointer changed. True when anything
  // was shown or the hand did something.
  bool Check(MachineFeed& m, VirtualTime now) {
    presents_ = events_ = 0;
    FeedSound(m, now);
    bool waited = false;
    for (;;) {
      // An end signal ends the game as closing the window does, between two of its steps.
      if (signals_.Arrived()) m.EndProgram(EndReason::Buttons);
      std::int64_t wall = WallClockNanos();
      VirtualTime allowed = Allowed(now, wall);
      if (now <= allowed) break;
      PresentIfDue(m, wall);
      // What presenting or the last events left in SDL's buffers is read before sleeping.
      if (windowNews_.PumpDue(wall)) Pump(m, wall);
      VirtualTime ahead = now - allowed;
      windowNews_.Wait(
          static_cast<int>(std::clamp<VirtualTime>((ahead + 999'999) / 1'000'000, 1, 50)));
      waited = true;
    }
    // A game that is behind does not sleep, but still looks whether anything came.
    if (!waited) windowNews_.Wait(0);
    std::int64_t wall = WallClockNanos();
    if (windowNews_.PumpDue(wall)) Pump(m, wall);
    FollowGamePointer(m);
    PresentIfDue(m, wall);
    return presents_ + events_ > 0 || shown_.Stale();
  }

  // Where virtual time may be at wall time wall: a little ahead of the sound being played when
  // there is a device (so picture and sound stay together), else the wall clock itself.
  VirtualTime Allowed(VirtualTime now, std::int64_t wall) {
    std::optional<VirtualTime> bySound;
    if (PacedAudio* paced = Paced()) {
      if (auto playing = paced->PlayingAt(wall)) bySound = *playing + paced->Lead();
    }
    return pace_.Follow(now, wall, bySound);
  }

  void FeedSound(MachineFeed& m, VirtualTime now) {
    SoundTimeline& timeline = m.sound().Timeline();
    if (audio_->Available()) {
      mirror_.Sync(timeline, now);
      OpenOrCloseAudio(now);
      audio_->SetLimit(now);
    }
    if (now - lastPrune_ < kPruneEvery) return;
    lastPrune_ = now;
    mirror_.PruneBefore(Paced() ? Paced()->KeepFrom() : quietFrom_);
    // A --audio file wants everything; otherwise what the copy has taken over can go.
    if (audioFile_.empty()) timeline.PruneBefore(now - kPruneEvery);
  }

  void OpenOrCloseAudio(VirtualTime now) {
    PacedAudio* paced = Paced();
    std::optional<VirtualTime> playing;
    if (paced) playing = paced->PlayingAt(WallClockNanos());
    AudioSwitch change = SwitchAudio(mirror_.Copy(), mirror_.LastSoundEnd(), paced != nullptr,
                                     playing, quietFrom_, now);
    if (change.kind == AudioSwitch::Kind::Close) {
      audio_->Close();
      quietFrom_ = change.at;
    } else if (change.kind == AudioSwitch::Kind::Open) {
      audio_->Open(change.at);
    }
  }

  PacedAudio* Paced() { return audio_ ? audio_->Paced() : nullptr; }

  void Pump(MachineFeed& m, std::int64_t wall) {
    SDL_PumpEvents();
    windowNews_.Pumped(wall);
    SDL_Event event;
    bool any = false;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      any = true;
      Handle(m, event);
    }
    if (any) windowNews_.Touched();
    FollowGamePointer(m);
  }

  void Handle(MachineFeed& m, const SDL_Event& e) {
    ++events_;
    switch (e.type) {
      case SDL_QUIT:
        // Closing the window ends the program at once, as both mouse buttons do.
        m.EndProgram(EndReason::Buttons);
      case SDL_WINDOWEVENT:
        Window(m, e.window);
        break;
      case SDL_KEYDOWN:
        Key(m, e.key);
        break;
      case SDL_TEXTINPUT:
        for (char c : PcKeysForText(e.text.text)) m.PushKey(std::string(1, c));
        break;
      case SDL_MOUSEMOTION:
        Motion(m, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        Button(m, e.button);
        break;
      default:
        break;
    }
  }

  void Window(MachineFeed& m, const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_.Relayout();
        motion_.SetPicture(window_.PictureInWindow(), window_.UnitsPerPixel());
        dirty_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        dirty_ = true;
        break;
      case SDL_WINDOWEVENT_LEAVE:
        motion_.Left();
        ShowSystemPointer(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // A button let go outside the window must not stay down for the game.
        if (buttons_ != 0) {
          buttons_ = 0;
          m.SetMouseButtons(0);
        }
        break;
      default:
        break;
    }
  }

  void Key(MachineFeed& m, const SDL_KeyboardEvent& k) {
    DeskModifiers mods = ModifiersOf(k.keysym.mod);
    DeskKey key = DeskKeyOf(k.keysym.sym, (k.keysym.mod & KMOD_NUM) != 0);
    if (IsFullScreenKey(key, mods)) {
      if (!k.repeat) ToggleFullScreen();
      return;
    }
    m.PushKey(PcKeyFor(key, mods));
  }

  void ToggleFullScreen() {
    window_.ToggleFullScreen();
    windowNews_.Touched();
    motion_.SetPicture(window_.PictureInWindow(), window_.UnitsPerPixel());
    dirty_ = true;
  }

  // The whole last screen again, without the game's pointer.
  void ShowAgain() {
    dirty_ = true;
    Present(nullptr);
  }

  // While the last screen is kept: whether the event lets the window go. Window keys keep
  // working; a modifier alone (the Alt of Alt+Tab) or a held key's repeats do not count.
  bool LetsGo(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_MOUSEBUTTONDOWN:
        return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.Relayout();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          ShowAgain();
        }
        return false;
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        if (e.key.repeat || (k.scancode >= SDL_SCANCODE_LCTRL && k.scancode <= SDL_SCANCODE_RGUI)) {
          return false;
        }
        if (IsFullScreenKey(DeskKeyOf(k.sym, (k.mod & KMOD_NUM) != 0), ModifiersOf(k.mod))) {
          ToggleFullScreen();
          ShowAgain();
          return false;
        }
        return true;
      }
      default:
        return false;
    }
  }

  // Only motion over the picture moves the game's pointer; coming back over it moves nothing
  // and puts the hidden system pointer where the game's pointer is.
  void Motion(MachineFeed& m, int x, int y) {
    PointerStep step = motion_.MovedTo(x, y);
    ShowSystemPointer(!step.inside);
    if (step.entered) {
      PlaceSystemPointer(m);
    } else if (step.dx != 0 || step.dy != 0) {
      m.MoveMouseTo(m.MouseX() + step.dx, m.MouseY() + step.dy);
    }
    knownX_ = m.MouseX();
    knownY_ = m.MouseY();
  }

  // The game (or a script, or the arrow keys) moved the pointer: the hidden system pointer
  // follows, so both leave the picture at the same spot.
  void FollowGamePointer(MachineFeed& m) {
    if (m.MouseX() == knownX_ && m.MouseY() == knownY_) return;
    knownX_ = m.MouseX();
    knownY_ = m.MouseY();
    if (motion_.Inside() && SDL_GetMouseFocus() == window_.Handle()) PlaceSystemPointer(m);
  }

  void PlaceSystemPointer(MachineFeed& m) {
    int x = 0, y = 0;
    motion_.WindowPointOf(m.MouseX(), m.MouseY(), x, y);
    SDL_WarpMouseInWindow(window_.Handle(), x, y);
    windowNews_.Touched();
    motion_.PlacedAt(x, y);
  }

  void ShowSystemPointer(bool show) {
    if (show == systemPointerShown_) return;
    systemPointerShown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    windowNews_.Touched();
  }

  void Button(MachineFeed& m, const SDL_MouseButtonEvent& b) {
    int bit = b.button == SDL_BUTTON_LEFT ? 1 : b.button == SDL_BUTTON_RIGHT ? 2 : 0;
    if (bit == 0) return;
    buttons_ = b.state == SDL_PRESSED ? (buttons_ | bit) : (buttons_ & ~bit);
    m.SetMouseButtons(buttons_);
  }

  // Presents at most once a display frame, and only when the picture or the pointer changed.
  void PresentIfDue(MachineFeed& m, std::int64_t wall) {
    if (!shown_.Outdated(m) && !dirty_) return;
    if (wall - lastPresent_ < frameInterval_) return;
    shown_.Take(m);
    Present(&m);
    lastPresent_ = wall;
    ++presents_;
  }

  // Draws only what differs from the frame shown last, unless the window needs all of it again
  // (shown, resized, uncovered).
  void Present(MachineFeed* m) {
    shown_.Compose(next_, m != nullptr);
    if (dirty_ || frame_.size() != next_.size()) {
      window_.Present(next_, std::nullopt);
    } else if (std::optional<PixelRect> changed = ChangedRect(frame_, next_)) {
      window_.Present(next_, changed);
    }
    frame_.swap(next_);
    dirty_ = false;
    windowNews_.Touched();
  }

  EndSignals signals_;  // first: before SDL starts any thread
  SdlSession session_;
  DeskWindow window_;
  WindowEvents windowNews_{window_.Handle()};
  TimelineMirror mirror_;
  std::optional<AudioDevice> audio_;
  std::filesystem::path audioFile_;
  PaceClock pace_;
  PointerMotion motion_;

  VirtualTime frameInterval_ = 0;
  VirtualTime slice_ = 0;
  VirtualTime idleSlice_ = 0;
  int presents_ = 0, events_ = 0;
  VirtualTime nextCheck_ = 0;
  VirtualTime lastPrune_ = 0;
  VirtualTime quietFrom_ = 0;  // while the device is closed: all was played up to here
  std::int64_t lastPresent_ = 0;

  ShownPicture shown_;
  std::vector<std::uint32_t> frame_;  // what the window shows
  std::vector<std::uint32_t> next_;
  bool dirty_ = true;

  int knownX_ = -1, knownY_ = -1;
  int buttons_ = 0;
  bool systemPointerShown_ = true;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const PortOptions& options) {
  return std::make_unique<SdlBackend>(options);
}

}  // namespace pimu
