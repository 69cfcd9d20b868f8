#include "hosts/page/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/frame_update.h"
#include "hosts/main_entry.h"
#include "hosts/pace_clock.h"
#include "hosts/page/browser_keys.h"
#include "hosts/page/button_feed.h"
#include "hosts/page/kept_files.h"
#include "hosts/page/pushed_sound.h"
#include "hosts/picture_layout.h"
#include "hosts/shown_picture.h"

namespace pimu {
namespace {

// The page loads the game folder's files here, and keeps the files that outlast a visit there.
constexpr const char* kGameFolder = "/game";
constexpr const char* kStore = "/kept";

// The game runs this far ahead between looks at the page, then pauses until the clocks agree.
constexpr VirtualTime kSlice = 10'000'000;
// At most one picture a display frame.
constexpr std::int64_t kFrameInterval = 16'000'000;
// A game that is behind still pauses this often, so the page stays alive.
constexpr std::int64_t kLongestRun = 50'000'000;
constexpr VirtualTime kPruneEvery = kNanosPerSecond;

// What the page reports (web/pimu-page.js sends the same numbers).
enum class PageEvent { None = 0, Key = 1, Motion = 2, Buttons = 3, Layout = 4, Tap = 5, Blur = 7 };
constexpr int kEventInts = 4;
constexpr int kKeyNameSize = 32;
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// clang-format off
EM_JS(int, pimu_next_event, (int* ints, char* text, int textSize), {
  const e = pimuPage.takeEvent();
  if (!e) return 0;
  for (let i = 0; i < e.ints.length; ++i) HEAP32[(ints >> 2) + i] = e.ints[i];
  stringToUTF8(e.text || "", text, textSize);
  return e.type;
});
EM_JS(void, pimu_present, (const void* rgba, int x, int y, int w, int h, double seconds), {
  pimuPage.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), x, y, w, h, seconds);
});
EM_JS(void, pimu_clock, (double seconds, int pointerX, int pointerY), {
  pimuPage.state.virtualSeconds = seconds;
  pimuPage.state.pointer = [pointerX, pointerY];
});
EM_JS(void, pimu_place_picture, (int x, int y, int w, int h), { pimuPage.placePicture(x, y, w, h); });
EM_JS(int, pimu_audio_rate, (), { return pimuPage.audioRate(); });
EM_JS(int, pimu_audio_block, (), { return pimuPage.audioBlock(); });
EM_JS(void, pimu_audio_push, (const float* samples, int count), {
  pimuPage.audioPush(HEAPF32.slice(samples >> 2, (samples >> 2) + count));
});
EM_JS(double, pimu_audio_pushed, (), { return pimuPage.state.audio ? pimuPage.state.audio.pushed : 0; });
EM_JS(double, pimu_audio_played, (double* wallMs), {
  const audio = pimuPage.audioPlayed();
  if (!audio) return -1;
  HEAPF64[wallMs >> 3] = audio.wall;
  return audio.played;
});
EM_ASYNC_JS(void, pimu_keep_files, (), {
  await new Promise((resolve) => FS.syncfs(false, (error) => {
    if (error) console.warn("Pimu: gespeicherte Dateien nicht gesichert", error);
    else pimuPage.kept();
    resolve();
  }));
});
EM_JS(void, pimu_ended, (int status), { pimuPage.ended(status); });
EM_JS(int, pimu_restart_wanted, (), { return pimuPage.restartWanted(); });
// clang-format on

std::int64_t WallNanos() {
  return static_cast<std::int64_t>(emscripten_get_now() * 1e6);
}

// 0xRRGGBB to the canvas's bytes R, G, B, A (a little-endian word 0xAABBGGRR).
std::uint32_t CanvasPixel(std::uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

class WebBackend final : public Backend {
 public:
  WebBackend() { RestoreKeptFiles(kStore, kGameFolder); }

  void OnTime(MachineFeed& machine) override {
    VirtualTime now = machine.Now();
    if (now < nextCheck_) return;
    Check(machine, now);
    nextCheck_ = now + kSlice;
  }

  void Finish(MachineFeed& machine) override {
    VirtualTime now = machine.Now();
    TakeEvents(machine);
    FeedSound(machine, now);
    KeepWrittenFiles(machine);
    lastPresent_ = 0;
    PresentIfDue(machine, WallNanos(), true);
  }

 private:
  // Reads the page's events, hands over the sound, keeps written files, pauses while virtual
  // time is ahead of the wall clock, and presents when the picture or the pointer changed.
  void Check(MachineFeed& m, VirtualTime now) {
    pimu_clock(ToSeconds(now), m.MouseX(), m.MouseY());
    TakeEvents(m);
    FeedSound(m, now);
    KeepWrittenFiles(m);
    bool paused = false;
    for (;;) {
      std::int64_t wall = WallNanos();
      VirtualTime allowed = Allowed(now, wall);
      if (now <= allowed) break;
      PresentIfDue(m, wall, false);
      VirtualTime ahead = now - allowed;
      Pause(static_cast<int>(std::clamp<VirtualTime>((ahead + 999'999) / 1'000'000, 1, 50)));
      paused = true;
      TakeEvents(m);
    }
    std::int64_t wall = WallNanos();
    if (!paused && wall - lastPause_ > kLongestRun) Pause(0);
    PresentIfDue(m, wall, false);
  }

  void Pause(int ms) {
    emscripten_sleep(static_cast<unsigned>(ms));
    lastPause_ = WallNanos();
  }

  // Where virtual time may be at wall time wall: a little ahead of the sound being played once
  // the page plays sound, else the wall clock itself.
  VirtualTime Allowed(VirtualTime now, std::int64_t wall) {
    std::optional<VirtualTime> bySound;
    if (sound_) {
      if (auto playing = sound_->PlayingAt(wall)) bySound = *playing + sound_->Lead();
    }
    return pace_.Follow(now, wall, bySound);
  }

  // The page plays sound from the first click or key on; until then nothing is heard.
  void FeedSound(MachineFeed& m, VirtualTime now) {
    SoundTimeline& timeline = m.sound().Timeline();
    if (!sound_) {
      int rate = pimu_audio_rate();
      if (rate > 0) {
        sound_.emplace(rate, pimu_audio_block(), now);
        // The page's player counts from its own start; a run before this one may still be
        // playing out what it handed over.
        playedBefore_ = static_cast<std::int64_t>(pimu_audio_pushed());
      }
    }
    if (sound_) {
      sound_->RenderUpTo(timeline, now, samples_);
      if (!samples_.empty()) pimu_audio_push(samples_.data(), static_cast<int>(samples_.size()));
      double wallMs = 0;
      double played = pimu_audio_played(&wallMs);
      if (played >= 0) {
        sound_->Played(static_cast<std::int64_t>(played) - playedBefore_,
                       static_cast<std::int64_t>(wallMs * 1e6));
      }
    }
    if (now - lastPrune_ < kPruneEvery) return;
    lastPrune_ = now;
    timeline.PruneBefore(sound_ ? sound_->KeepFrom() : now - kPruneEvery);
  }

  // Every file written since the last look that the page keeps goes to its store at once.
  void KeepWrittenFiles(MachineFeed& m) {
    const std::vector<std::string>& lines = m.TraceLines();
    bool kept = false;
    for (; traceSeen_ < lines.size(); ++traceSeen_) {
      std::string_view line = lines[traceSeen_];
      std::size_t event = line.find(' ');
      if (event == std::string_view::npos) continue;
      line.remove_prefix(event + 1);
      constexpr std::string_view kWrite = "write ";
      if (line.substr(0, kWrite.size()) != kWrite) continue;
      kept = KeepWrittenFile(kStore, m.Options().gameFolder, line.substr(kWrite.size())) || kept;
    }
    if (kept) pimu_keep_files();
  }

  void TakeEvents(MachineFeed& m) {
    int ints[kEventInts] = {};
    char text[kKeyNameSize] = {};
    for (;;) {
      auto type = static_cast<PageEvent>(pimu_next_event(ints, text, kKeyNameSize));
      if (type == PageEvent::None) break;
      Handle(m, type, ints, text);
    }
    if (std::optional<int> buttons = buttons_.Due(m.Now())) m.SetMouseButtons(*buttons);
  }

  void Handle(MachineFeed& m, PageEvent type, const int* v, const char* text) {
    switch (type) {
      case PageEvent::Key: {
        DeskModifiers mods{(v[0] & kShift) != 0, (v[0] & kCtrl) != 0, (v[0] & kAlt) != 0};
        std::string keys = PcKeysForBrowserKey(text, mods);
        // An extended key is one entry of two characters, character 0 and its scan code.
        if (!keys.empty() && keys[0] == '\0') {
          m.PushKey(keys);
        } else {
          for (char c : keys) m.PushKey(std::string(1, c));
        }
        break;
      }
      case PageEvent::Motion:
        // The game's pointer is where the hand's pointer is: a place the game gave it holds
        // until the hand moves, and the hand's pointer beside the picture holds it at the edge.
        MovePointerTo(m, v[0], v[1]);
        break;
      case PageEvent::Buttons:
        buttons_.Hand(v[0]);
        break;
      case PageEvent::Layout:
        picture_ = PixelRect{v[0], v[1], v[2], v[3]};
        break;
      case PageEvent::Tap:
        MovePointerTo(m, v[0], v[1]);
        buttons_.Click(v[2]);
        break;
      case PageEvent::Blur:
        buttons_.ReleaseAll();
        break;
      case PageEvent::None:
        break;
    }
  }

  // The game's pointer to the screen pixel under a point of the page.
  void MovePointerTo(MachineFeed& m, int x, int y) {
    if (picture_.w <= 0 || picture_.h <= 0) return;
    const ScreenPoint p = ScreenPointAt(picture_, x, y);
    m.MoveMouseTo(p.x, p.y);
  }

  // Presents at most once a display frame, and only what changed in the picture or the pointer.
  void PresentIfDue(MachineFeed& m, std::int64_t wall, bool force) {
    if (!shown_.Outdated(m) && !force) return;
    if (!force && wall - lastPresent_ < kFrameInterval) return;
    shown_.Take(m);
    shown_.Compose(next_, true);
    std::optional<PixelRect> changed = PixelRect{0, 0, kFrameWidth, kFrameHeight};
    if (frame_.size() == next_.size()) changed = ChangedRect(frame_, next_);
    frame_.swap(next_);
    lastPresent_ = wall;
    if (!changed) return;
    canvas_.resize(frame_.size());
    for (int y = changed->y; y < changed->y + changed->h; ++y) {
      std::size_t row = static_cast<std::size_t>(y) * kFrameWidth;
      for (int x = changed->x; x < changed->x + changed->w; ++x) {
        canvas_[row + x] = CanvasPixel(frame_[row + x]);
      }
    }
    pimu_present(canvas_.data(), changed->x, changed->y, changed->w, changed->h,
                 ToSeconds(m.Now()));
  }

  PaceClock pace_;
  PixelRect picture_;
  ButtonFeed buttons_;
  std::optional<PushedSound> sound_;
  std::vector<float> samples_;
  std::int64_t playedBefore_ = 0;

  VirtualTime nextCheck_ = 0;
  VirtualTime lastPrune_ = 0;
  std::int64_t lastPause_ = 0;
  std::int64_t lastPresent_ = 0;
  std::size_t traceSeen_ = 0;

  ShownPicture shown_;
  std::vector<std::uint32_t> frame_;  // what the canvas shows
  std::vector<std::uint32_t> next_;
  std::vector<std::uint32_t> canvas_;  // the same as the canvas's bytes
};

}  // namespace

// The page asks where its picture goes whenever its stage changes size (a resize, full screen, a
// turned tablet): the same rule as the window's.
extern "C" EMSCRIPTEN_KEEPALIVE void pimu_fit_picture(int stageWidth, int stageHeight) {
  const PictureFit fit = FitPicture(stageWidth, stageHeight);
  pimu_place_picture(fit.rect.x, fit.rect.y, fit.rect.w, fit.rect.h);
}

int RunInPage(int argc, char** argv, const std::function<void(Machine&)>& game) {
  std::filesystem::current_path(kGameFolder);
  for (;;) {
    int status = RunMain(argc, argv, game,
                         [](const PortOptions&) { return std::make_unique<WebBackend>(); });
    pimu_ended(status);
    while (!pimu_restart_wanted()) emscripten_sleep(100);
  }
}

}  // namespace pimu
