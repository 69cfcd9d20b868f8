// The Windows window as the host loop drives it: the Win32 window, its messages, the waveOut
// device. Everything else (pacing, cadence, presenting, the pointer's motion) is the loop's.
#include "hosts/win32/windows_backend.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "hosts/audio_render.h"
#include "hosts/host_loop.h"
#include "hosts/host_port.h"
#include "hosts/key_map.h"
#include "hosts/pace_clock.h"
#include "hosts/paced_audio.h"
#include "hosts/quiet_sound.h"
#include "hosts/shown_picture.h"
#include "hosts/sound_keeper.h"
#include "hosts/timeline_mirror.h"
#include "hosts/win32/waveout_audio.h"
#include "hosts/win32/win32_window.h"
#include "pc/cp437.h"
#include "pc/machine_feed.h"

// Windows' sound header names its own PlaySound function by a macro; the port's is meant here.
#undef PlaySound

namespace pimu {
namespace {

// Shown under the last screen while the window waits to be let go (CP437).
constexpr const char* kLetGoPrompt = "Bitte ein Tastendruck f\x81r Spielende ";
// The game runs about one display frame ahead, then sleeps until the clocks agree again; while
// nothing happens it runs further ahead between looks.
constexpr VirtualTime kFrameInterval = kNanosPerSecond / 60;
constexpr VirtualTime kIdleSlice = 40'000'000;
constexpr int kAudioFrames = 512;
// The longest sleep while the last screen is kept.
constexpr int kKeptWaitMs = 100;

class Win32Port final : public HostPort {
 public:
  explicit Win32Port(const PortOptions& options) : window_(options.scale, options.fullscreen) {
    pace_.frameInterval = kFrameInterval;
    pace_.slice = kFrameInterval;
    pace_.idleSlice = kIdleSlice;
    window_.Present(
        std::vector<std::uint32_t>(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0));
    // The device opens where the first sound begins (PlaySound), not before: the silent start
    // runs unpaced, and an open device would hold it to its clock.
  }

  HostPace Pace() const override { return pace_; }
  std::int64_t WallNanos() override { return WallClockNanos(); }
  void Wait(int ms) override { window_.Wait(ms); }

  void PollInput(HostInput& input) override {
    if (!pictureTold_) {
      input.Picture(window_.PictureInWindow(), window_.Scale());
      pictureTold_ = true;
    }
    window_.Pump();
    auto& inputs = window_.Inputs();
    while (!inputs.empty()) {
      const WindowInput in = inputs.front();
      inputs.pop_front();
      Handle(input, in);
    }
  }

  void Present(const std::vector<std::uint32_t>& frame, std::span<const PixelRect> changed,
               VirtualTime) override {
    window_.Present(frame, changed);
  }

  const AudioClock* PlaySound(const SoundTimeline& timeline, VirtualTime now) override {
    if (audioAvailable_) {
      mirror_.Sync(timeline, now);
      std::optional<VirtualTime> playing;
      if (paced_) playing = paced_->PlayingAt(WallClockNanos());
      const AudioSwitch change = SwitchAudio(mirror_.Copy(), mirror_.LastSoundEnd(),
                                             paced_ != nullptr, playing, quietFrom_, now);
      if (change.kind == AudioSwitch::Kind::Close) {
        CloseAudio();
        quietFrom_ = change.at;
      } else if (change.kind == AudioSwitch::Kind::Open) {
        OpenAudio(change.at);
      }
      if (paced_) paced_->SetLimit(now);
    }
    if (now - lastMirrorPrune_ >= SoundKeeper::kPruneEvery) {
      lastMirrorPrune_ = now;
      mirror_.PruneBefore(paced_ ? paced_->KeepFrom() : quietFrom_);
    }
    return paced_.get();
  }

  bool PlacesSystemPointer() const override { return true; }
  bool PlaceSystemPointer(int x, int y) override {
    window_.PlacePointer(x, y);
    return true;
  }
  void ShowSystemPointer(bool show) override { window_.ShowSystemPointer(show); }

  // The last screen with the prompt under it until a key, a click or the close; an error also
  // gets a message box, seen even when the window is behind others.
  void KeepShown(MachineFeed& m, const ProgramEnd& end) override {
    CloseAudio();
    ScreenDevice& s = m.ScreenAfterEnd();
    s.SetTextColor(7);
    s.MoveTextCursor(s.Rows(), 1);
    s.PrintText(kLetGoPrompt, false);
    s.TakePixelCount();  // the game is over: the prompt costs it no time
    window_.ShowSystemPointer(true);
    ShownPicture last;
    last.TakeWithoutPointer(m);
    last.Compose(false);
    lastScreen_ = last.Frame();
    window_.Present(lastScreen_);
    if (end.reason == EndReason::Error) window_.ErrorBox(Cp437ToUtf8(end.message));
    // What came before the screen was there to read is no answer to it.
    window_.Pump();
    window_.Inputs().clear();
    window_.Present(lastScreen_);
    for (;;) {
      window_.Wait(kKeptWaitMs);
      window_.Pump();
      auto& inputs = window_.Inputs();
      while (!inputs.empty()) {
        const WindowInput in = inputs.front();
        inputs.pop_front();
        if (LetsGo(in)) return;
      }
    }
  }

  void Finish() override {
    window_.Hide();
    CloseAudio();
  }

 private:
  void OpenAudio(VirtualTime from) {
    if (!audioAvailable_ || paced_) return;
    // Three buffers are queued at a time: the game stays ahead of all of them.
    paced_ = std::make_unique<PacedAudio>(AudioRenderer::kRate,
                                          kAudioFrames * WaveOutDevice::kBuffers, from);
    paced_->SetLimit(from);
    const bool opened = device_.Open(AudioRenderer::kRate, kAudioFrames,
                                     [this](float* out, std::size_t frames, std::int64_t wall) {
                                       paced_->Fill(mirror_.Copy(), out, frames, wall);
                                     });
    if (!opened) {
      // The game plays on without sound.
      std::cerr << "pimu: kein Ton (" << device_.Failure() << ")\n";
      audioAvailable_ = false;
      paced_.reset();
    }
  }

  void CloseAudio() {
    device_.Close();  // waits for the device's thread, so the fill can go afterwards
    paced_.reset();
  }

  void Handle(HostInput& input, const WindowInput& in) {
    switch (in.kind) {
      case WindowInput::Kind::Close:
        input.Close();
        break;
      case WindowInput::Kind::Key:
        if (IsFullScreenKey(in.key, in.mods)) {
          window_.ToggleFullScreen();
          input.Picture(window_.PictureInWindow(), window_.Scale());
          input.Redraw();
        } else {
          input.Keys(PcKeyFor(in.key, in.mods));
        }
        break;
      case WindowInput::Kind::Text:
        input.Keys(PcKeysForText(in.text));
        break;
      case WindowInput::Kind::Motion:
        input.PointerAt(in.x, in.y);
        break;
      case WindowInput::Kind::Buttons:
        input.Buttons(in.buttons);
        break;
      case WindowInput::Kind::Left:
        input.PointerLeft();
        break;
      case WindowInput::Kind::FocusLost:
        // A button let go outside the window must not stay down for the game.
        input.Buttons(0);
        break;
      case WindowInput::Kind::Resized:
        input.Picture(window_.PictureInWindow(), window_.Scale());
        input.Redraw();
        break;
    }
  }

  // While the last screen is kept: a key (window keys keep working), a click or the close.
  bool LetsGo(const WindowInput& in) {
    switch (in.kind) {
      case WindowInput::Kind::Close:
      case WindowInput::Kind::Text:
        return true;
      case WindowInput::Kind::Buttons:
        return in.buttons != 0;
      case WindowInput::Kind::Key:
        if (!IsFullScreenKey(in.key, in.mods)) return true;
        window_.ToggleFullScreen();
        window_.Present(lastScreen_);
        return false;
      case WindowInput::Kind::Resized:
        window_.Present(lastScreen_);
        return false;
      default:
        return false;
    }
  }

  Win32Window window_;
  WaveOutDevice device_;
  std::unique_ptr<PacedAudio> paced_;
  bool audioAvailable_ = true;
  TimelineMirror mirror_;
  HostPace pace_;
  bool pictureTold_ = false;
  VirtualTime lastMirrorPrune_ = 0;
  VirtualTime quietFrom_ = 0;  // while the device is closed: all was played up to here
  std::vector<std::uint32_t> lastScreen_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowsBackend(const PortOptions& options) {
  return std::make_unique<HostLoop>(std::make_unique<Win32Port>(options), options.audioFile);
}

}  // namespace pimu
