#include "hosts/window/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/host_loop.h"
#include "hosts/key_map.h"
#include "hosts/quiet_sound.h"
#include "hosts/shown_picture.h"
#include "hosts/timeline_mirror.h"
#include "hosts/window/end_signals.h"
#include "hosts/window/message_box.h"
#include "hosts/window/sdl_audio.h"
#include "hosts/window/sdl_window.h"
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

// The longest step between looks while nothing happens: a waiting game wakes the host two or
// three times a second (ten while a part of the picture blinks). A key or a click ends the wait
// at once, the pointer is drawn where the hand moves it meanwhile, and the first change of the
// picture brings a look at once.
constexpr VirtualTime kIdleSlice = 400'000'000;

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

// The window as the host loop drives it.
class SdlPort final : public HostPort {
 public:
  explicit SdlPort(const PortOptions& options)
      : session_(options.headlessCommand), window_(options.scale, options.fullscreen) {
    int rate = std::max(window_.RefreshRate(), 1);
    pace_.frameInterval = kNanosPerSecond / rate;
    // The game runs about one display frame ahead, then sleeps until the clocks agree again.
    pace_.slice = std::clamp<VirtualTime>(pace_.frameInterval, 4'000'000, 20'000'000);
    pace_.idleSlice = kIdleSlice;
    SDL_StartTextInput();
    std::vector<std::uint32_t> black(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
    window_.Present(black);
    // The device opens where the first sound begins (OpenOrCloseAudio): a device open from the
    // start would hold the game to its clock through the silent start, which runs unpaced.
    audio_.emplace(mirror_);
  }

  HostPace Pace() const override { return pace_; }
  std::int64_t WallNanos() override { return WallClockNanos(); }
  void Wait(int ms) override { windowNews_.Wait(ms); }

  void PollInput(HostInput& input) override {
    // An end signal ends the game as closing the window does, between two of its steps.
    if (signals_.Arrived()) input.Close();
    if (!pictureTold_) {
      input.Picture(window_.PictureInWindow(), window_.UnitsPerPixel());
      pictureTold_ = true;
    }
    std::int64_t wall = WallClockNanos();
    if (!windowNews_.PumpDue(wall)) return;
    SDL_PumpEvents();
    windowNews_.Pumped(wall);
    SDL_Event event;
    bool any = false;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      any = true;
      Handle(input, event);
    }
    if (any) windowNews_.Touched();
  }

  // Draws only what differs from the frame shown last, unless all of it is asked for (shown,
  // resized, uncovered).
  void Present(const std::vector<std::uint32_t>& frame, std::span<const PixelRect> changed,
               VirtualTime) override {
    window_.Present(frame, changed);
    windowNews_.Touched();
  }

  const AudioClock* PlaySound(const SoundTimeline& timeline, VirtualTime now) override {
    if (audio_->Available()) {
      mirror_.Sync(timeline, now);
      OpenOrCloseAudio(now);
      audio_->SetLimit(now);
    }
    if (now - lastMirrorPrune_ >= SoundKeeper::kPruneEvery) {
      lastMirrorPrune_ = now;
      mirror_.PruneBefore(Paced() ? Paced()->KeepFrom() : quietFrom_);
    }
    // The game's own timeline may go where the copy has taken it over.
    if (const PacedAudio* paced = Paced()) return paced;
    return nullptr;
  }

  bool PlacesSystemPointer() const override { return true; }

  bool PlaceSystemPointer(int x, int y) override {
    if (SDL_GetMouseFocus() != window_.Handle()) return false;
    SDL_WarpMouseInWindow(window_.Handle(), x, y);
    windowNews_.Touched();
    return true;
  }

  void ShowSystemPointer(bool show) override {
    if (show == systemPointerShown_) return;
    systemPointerShown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    windowNews_.Touched();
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
    ShownPicture last;
    last.TakeWithoutPointer(m);
    last.Compose(false);
    lastScreen_ = last.Frame();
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

  void Finish() override {
    // The window goes at once; the audio device takes a few buffers to let go.
    window_.Hide();
    audio_->Close();
  }

 private:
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

  void Handle(HostInput& input, const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        input.Close();
        break;
      case SDL_WINDOWEVENT:
        Window(input, e.window);
        break;
      case SDL_KEYDOWN:
        Key(input, e.key);
        break;
      case SDL_TEXTINPUT:
        input.Keys(PcKeysForText(e.text.text));
        break;
      case SDL_MOUSEMOTION:
        input.PointerAt(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        Button(input, e.button);
        break;
      default:
        break;
    }
  }

  void Window(HostInput& input, const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_.Relayout();
        input.Picture(window_.PictureInWindow(), window_.UnitsPerPixel());
        input.Redraw();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        input.Redraw();
        break;
      case SDL_WINDOWEVENT_LEAVE:
        input.PointerLeft();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // A button let go outside the window must not stay down for the game.
        if (buttons_ != 0) {
          buttons_ = 0;
          input.Buttons(0);
        }
        break;
      default:
        break;
    }
  }

  void Key(HostInput& input, const SDL_KeyboardEvent& k) {
    DeskModifiers mods = ModifiersOf(k.keysym.mod);
    DeskKey key = DeskKeyOf(k.keysym.sym, (k.keysym.mod & KMOD_NUM) != 0);
    if (IsFullScreenKey(key, mods)) {
      if (!k.repeat) {
        ToggleFullScreen();
        input.Picture(window_.PictureInWindow(), window_.UnitsPerPixel());
        input.Redraw();
      }
      return;
    }
    input.Keys(PcKeyFor(key, mods));
  }

  void ToggleFullScreen() {
    window_.ToggleFullScreen();
    windowNews_.Touched();
  }

  // The whole last screen again, without the game's pointer.
  void ShowAgain() {
    window_.Present(lastScreen_);
    windowNews_.Touched();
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

  void Button(HostInput& input, const SDL_MouseButtonEvent& b) {
    int bit = b.button == SDL_BUTTON_LEFT ? 1 : b.button == SDL_BUTTON_RIGHT ? 2 : 0;
    if (bit == 0) return;
    buttons_ = b.state == SDL_PRESSED ? (buttons_ | bit) : (buttons_ & ~bit);
    input.Buttons(buttons_);
  }

  EndSignals signals_;  // first: before SDL starts any thread
  SdlSession session_;
  DeskWindow window_;
  WindowEvents windowNews_{window_.Handle()};
  TimelineMirror mirror_;
  std::optional<AudioDevice> audio_;
  HostPace pace_;
  bool pictureTold_ = false;

  VirtualTime lastMirrorPrune_ = 0;
  VirtualTime quietFrom_ = 0;              // while the device is closed: all was played up to here
  std::vector<std::uint32_t> lastScreen_;  // kept after the end

  int buttons_ = 0;
  bool systemPointerShown_ = true;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const PortOptions& options) {
  return std::make_unique<HostLoop>(std::make_unique<SdlPort>(options), options.audioFile);
}

}  // namespace pimu
