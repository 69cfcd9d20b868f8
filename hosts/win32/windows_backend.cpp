#include "hosts/win32/windows_backend.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "hosts/audio_render.h"
#include "hosts/key_map.h"
#include "hosts/pace_clock.h"
#include "hosts/pointer_motion.h"
#include "hosts/shown_picture.h"
#include "hosts/win32/waveout_audio.h"
#include "hosts/win32/win32_window.h"
#include "hosts/window/paced_audio.h"
#include "hosts/window/quiet_sound.h"
#include "hosts/window/timeline_mirror.h"
#include "pc/cp437.h"

namespace pimu {
namespace {

// Shown under the last screen while the window waits to be let go (CP437).
constexpr const char* kLetGoPrompt = "Bitte ein Tastendruck f\x81r Spielende ";
constexpr VirtualTime kPruneEvery = kNanosPerSecond;
// The game runs about one display frame ahead, then sleeps until the clocks agree again.
constexpr VirtualTime kFrameInterval = kNanosPerSecond / 60;
constexpr int kAudioFrames = 512;
// The longest single sleep, so the window is looked at often enough.
constexpr int kLongestWaitMs = 50;

class WindowsBackend final : public Backend {
 public:
  explicit WindowsBackend(const PortOptions& options)
      : window_(options.scale, options.fullscreen), audioFile_(options.audioFile) {
    motion_.SetPicture(window_.PictureInWindow(), window_.Scale());
    Present(nullptr);
    OpenAudio(0);
  }

  void OnTime(MachineFeed& m) override {
    const VirtualTime now = m.Now();
    if (now < nextCheck_) return;
    nextCheck_ = now + kFrameInterval;
    FeedSound(m, now);
    for (;;) {
      const std::int64_t wall = WallClockNanos();
      const VirtualTime allowed = Allowed(now, wall);
      Pump(m);
      PresentIfDue(m, wall);
      if (now <= allowed) break;
      window_.Wait(static_cast<int>(
          std::clamp<VirtualTime>((now - allowed + 999'999) / 1'000'000, 1, kLongestWaitMs)));
    }
  }

  // The last screen with the prompt under it until a key, a click or the close; an error also
  // gets a message box.
  void KeepShown(MachineFeed& m, const ProgramEnd& end) override {
    audio_.Close();
    ScreenDevice& s = m.ScreenAfterEnd();
    s.SetTextColor(7);
    s.MoveTextCursor(s.Rows(), 1);
    s.PrintText(kLetGoPrompt, false);
    s.TakePixelCount();  // the game is over: the prompt costs it no time
    window_.ShowSystemPointer(true);
    shown_.TakeWithoutPointer(m);
    Present(nullptr);
    if (end.reason == EndReason::Error) window_.ErrorBox(Cp437ToUtf8(end.message));
    // What came before the screen was there to read is no answer to it.
    window_.Pump();
    window_.Inputs().clear();
    Present(nullptr);
    for (;;) {
      window_.Wait(kLongestWaitMs);
      window_.Pump();
      auto& inputs = window_.Inputs();
      while (!inputs.empty()) {
        const WindowInput input = inputs.front();
        inputs.pop_front();
        if (input.kind == WindowInput::Kind::Close) return;
        if (input.kind == WindowInput::Kind::Buttons && input.buttons != 0) return;
        if (input.kind == WindowInput::Kind::Key) {
          if (!IsFullScreenKey(input.key, input.mods)) return;
          ToggleFullScreen();
          Present(nullptr);
        }
        if (input.kind == WindowInput::Kind::Text) return;
      }
    }
  }

  void Finish(MachineFeed& m) override {
    window_.Hide();
    audio_.Close();
    if (!audioFile_.empty()) RenderToWav(m.sound().Timeline(), m.Now(), audioFile_);
  }

 private:
  VirtualTime Allowed(VirtualTime now, std::int64_t wall) {
    std::optional<VirtualTime> bySound;
    if (paced_ && audio_.IsOpen()) {
      if (auto playing = paced_->PlayingAt(wall)) bySound = *playing + paced_->Lead();
    }
    return pace_.Follow(now, wall, bySound);
  }

  void OpenAudio(VirtualTime from) {
    if (!audioAvailable_ || audio_.IsOpen()) return;
    // Three buffers are queued at a time: the pacing keeps the game ahead of all of them.
    paced_ = std::make_unique<PacedAudio>(AudioRenderer::kRate,
                                          kAudioFrames * WaveOutDevice::kBuffers, from);
    paced_->SetLimit(from);
    const bool opened = audio_.Open(AudioRenderer::kRate, kAudioFrames,
                                    [this](float* out, std::size_t frames, std::int64_t wall) {
                                      paced_->Fill(mirror_.Copy(), out, frames, wall);
                                    });
    if (!opened) {
      std::cerr << "pimu: kein Ton (" << audio_.Failure() << ")\n";
      audioAvailable_ = false;
      paced_.reset();
    }
  }

  void FeedSound(MachineFeed& m, VirtualTime now) {
    SoundTimeline& timeline = m.sound().Timeline();
    if (audioAvailable_) {
      mirror_.Sync(timeline, now);
      std::optional<VirtualTime> playing;
      if (audio_.IsOpen()) playing = paced_->PlayingAt(WallClockNanos());
      const AudioSwitch change = SwitchAudio(mirror_.Copy(), mirror_.LastSoundEnd(),
                                             audio_.IsOpen(), playing, quietFrom_, now);
      if (change.kind == AudioSwitch::Kind::Close) {
        audio_.Close();
        paced_.reset();
        quietFrom_ = change.at;
      } else if (change.kind == AudioSwitch::Kind::Open) {
        OpenAudio(change.at);
      }
      if (paced_) paced_->SetLimit(now);
    }
    if (now - lastPrune_ < kPruneEvery) return;
    lastPrune_ = now;
    mirror_.PruneBefore(paced_ ? paced_->KeepFrom() : quietFrom_);
    if (audioFile_.empty()) timeline.PruneBefore(now - kPruneEvery);
  }

  void Pump(MachineFeed& m) {
    window_.Pump();
    auto& inputs = window_.Inputs();
    while (!inputs.empty()) {
      const WindowInput input = inputs.front();
      inputs.pop_front();
      Handle(m, input);
    }
    FollowGamePointer(m);
  }

  void Handle(MachineFeed& m, const WindowInput& input) {
    switch (input.kind) {
      case WindowInput::Kind::Close:
        // Closing the window ends the program at once, as both mouse buttons do.
        m.EndProgram(EndReason::Buttons);
      case WindowInput::Kind::Key:
        if (IsFullScreenKey(input.key, input.mods)) {
          ToggleFullScreen();
        } else {
          m.PushKey(PcKeyFor(input.key, input.mods));
        }
        break;
      case WindowInput::Kind::Text:
        for (char c : PcKeysForText(input.text)) m.PushKey(std::string(1, c));
        break;
      case WindowInput::Kind::Motion:
        Motion(m, input.x, input.y);
        break;
      case WindowInput::Kind::Buttons:
        m.SetMouseButtons(input.buttons);
        break;
      case WindowInput::Kind::Left:
        motion_.Left();
        window_.ShowSystemPointer(true);
        break;
      case WindowInput::Kind::FocusLost:
        if (m.MouseButtons() != 0) m.SetMouseButtons(0);
        break;
      case WindowInput::Kind::Resized:
        dirty_ = true;
        break;
    }
  }

  void ToggleFullScreen() {
    window_.ToggleFullScreen();
    motion_.SetPicture(window_.PictureInWindow(), window_.Scale());
    dirty_ = true;
  }

  // Only motion over the picture moves the game's pointer; coming back over it moves nothing
  // and puts the hidden system pointer where the game's pointer is.
  void Motion(MachineFeed& m, int x, int y) {
    const PointerStep step = motion_.MovedTo(x, y);
    window_.ShowSystemPointer(!step.inside);
    if (step.entered) {
      PlaceSystemPointer(m);
    } else if (step.dx != 0 || step.dy != 0) {
      m.MoveMouseTo(m.MouseX() + step.dx, m.MouseY() + step.dy);
    }
    knownX_ = m.MouseX();
    knownY_ = m.MouseY();
  }

  void FollowGamePointer(MachineFeed& m) {
    if (m.MouseX() == knownX_ && m.MouseY() == knownY_) return;
    knownX_ = m.MouseX();
    knownY_ = m.MouseY();
    if (motion_.Inside()) PlaceSystemPointer(m);
  }

  void PlaceSystemPointer(MachineFeed& m) {
    int x = 0, y = 0;
    motion_.WindowPointOf(m.MouseX(), m.MouseY(), x, y);
    window_.PlacePointer(x, y);
    motion_.PlacedAt(x, y);
  }

  void PresentIfDue(MachineFeed& m, std::int64_t wall) {
    if (window_.PictureInWindow().w != lastPicture_.w ||
        window_.PictureInWindow().x != lastPicture_.x) {
      motion_.SetPicture(window_.PictureInWindow(), window_.Scale());
      lastPicture_ = window_.PictureInWindow();
      dirty_ = true;
    }
    if (!shown_.Outdated(m) && !dirty_) return;
    if (wall - lastPresent_ < kFrameInterval) return;
    shown_.Take(m);
    Present(&m);
    lastPresent_ = wall;
  }

  void Present(MachineFeed* m) {
    shown_.Compose(frame_, m != nullptr);
    window_.Present(frame_);
    dirty_ = false;
  }

  Win32Window window_;
  WaveOutDevice audio_;
  std::unique_ptr<PacedAudio> paced_;
  bool audioAvailable_ = true;
  TimelineMirror mirror_;
  std::filesystem::path audioFile_;
  PaceClock pace_;
  PointerMotion motion_;
  ShownPicture shown_;
  std::vector<std::uint32_t> frame_;
  PixelRect lastPicture_;
  bool dirty_ = true;
  VirtualTime nextCheck_ = 0;
  VirtualTime lastPrune_ = 0;
  VirtualTime quietFrom_ = 0;
  std::int64_t lastPresent_ = 0;
  int knownX_ = -1, knownY_ = -1;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowsBackend(const PortOptions& options) {
  return std::make_unique<WindowsBackend>(options);
}

}  // namespace pimu
