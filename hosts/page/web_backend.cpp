#include "hosts/page/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/host_loop.h"
#include "hosts/main_entry.h"
#include "hosts/page/browser_keys.h"
#include "hosts/page/button_feed.h"
#include "hosts/page/kept_files.h"
#include "hosts/page/page_sound.h"
#include "hosts/picture_layout.h"

namespace pimu {
namespace {

// The page loads the game folder's files here, and keeps the files that outlast a visit there.
constexpr const char* kGameFolder = "/game";
constexpr const char* kStore = "/kept";

// The game runs this far ahead between looks at the page, then pauses until the clocks agree;
// while nothing is shown and the hand does nothing, up to kIdleSlice (as in the window), so a
// still page wakes about ten times a second. Whatever the hand does ends a pause at once.
constexpr VirtualTime kSlice = 10'000'000;
constexpr VirtualTime kIdleSlice = 100'000'000;
// At most one picture a display frame.
constexpr std::int64_t kFrameInterval = 16'000'000;
// A game that is behind still pauses this often, so the page stays alive.
constexpr std::int64_t kLongestRun = 50'000'000;
// How often a hidden page looks whether it is seen again.
constexpr int kHiddenLookMs = 100;

// What the page reports (web/pimu-page.js sends the same numbers).
enum class PageEvent { None = 0, Key = 1, Motion = 2, Buttons = 3, Layout = 4, Tap = 5, Blur = 7 };
constexpr int kEventInts = 4;
constexpr int kKeyNameSize = 32;
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// clang-format off
// Pauses up to ms milliseconds; the page's next event ends the pause early.
EM_ASYNC_JS(void, pimu_pause, (int ms), { await pimuPage.pause(ms); });
EM_JS(int, pimu_next_event, (int* ints, char* text, int textSize), {
  const e = pimuPage.takeEvent();
  if (!e) return 0;
  for (let i = 0; i < e.ints.length; ++i) HEAP32[(ints >> 2) + i] = e.ints[i];
  stringToUTF8(e.text || "", text, textSize);
  return e.type;
});
// The parts are count rectangles of four ints each: x, y, width, height.
EM_JS(void, pimu_present, (const void* rgba, const int* parts, int count, double seconds), {
  const rectangles = [];
  for (let i = 0; i < count; ++i) rectangles.push(HEAP32.slice((parts >> 2) + 4 * i, (parts >> 2) + 4 * i + 4));
  pimuPage.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), rectangles, seconds);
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
EM_JS(void, pimu_audio_sleep, (), { pimuPage.audioSleep(); });
EM_JS(void, pimu_audio_wake, (), { pimuPage.audioWake(); });
// 1 when the browser has the kept files, 0 when it keeps nothing (storage denied) or failed.
EM_ASYNC_JS(int, pimu_keep_files, (), {
  if (!pimuPage.storage()) {
    pimuPage.notKept();
    return 0;
  }
  return await new Promise((resolve) => FS.syncfs(false, (error) => {
    if (error) {
      console.warn("Pimu: gespeicherte Dateien nicht gesichert", error);
      pimuPage.notKept();
      resolve(0);
    } else {
      pimuPage.kept();
      resolve(1);
    }
  }));
});
EM_JS(void, pimu_series_underway, (int on), { pimuApp.seriesUnderway(on !== 0); });
EM_JS(int, pimu_touch_first, (), { return pimuApp.touchFirst() ? 1 : 0; });
EM_JS(int, pimu_page_hidden, (), { return document.visibilityState === "hidden" ? 1 : 0; });
EM_JS(void, pimu_ended, (int status), { pimuPage.ended(status); });
// The browser's lock on the saves of all tabs; 1 when held, with the store's files in /kept.
EM_ASYNC_JS(int, pimu_lock_saves, (), { return await pimuPage.lockSaves(); });
EM_JS(void, pimu_unlock_saves, (), { pimuPage.unlockSaves(); });
EM_JS(int, pimu_restart_wanted, (), { return pimuPage.restartWanted(); });
// Pimu's voice arrives after the page's start: 1 while the file at path is still arriving.
EM_JS(int, pimu_file_pending, (const char* path), {
  return pimuPage.filePending(UTF8ToString(path)) ? 1 : 0;
});
// Waits until the voice has arrived: 1 once it is there, 0 when it could not come.
EM_ASYNC_JS(int, pimu_voice_arrived, (), { return await pimuPage.voiceArrived(); });
// clang-format on

std::int64_t WallNanosNow() {
  return static_cast<std::int64_t>(emscripten_get_now() * 1e6);
}

// 0xRRGGBB to the canvas's bytes R, G, B, A (a little-endian word 0xAABBGGRR).
std::uint32_t CanvasPixel(std::uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// The page's player (web/pimu-audio.js), from the first click or key on.
class BrowserPlayer final : public PagePlayer {
 public:
  int Rate() override { return pimu_audio_rate(); }
  int Block() override { return pimu_audio_block(); }
  std::int64_t Pushed() override { return static_cast<std::int64_t>(pimu_audio_pushed()); }
  void Push(const std::vector<float>& samples) override {
    pimu_audio_push(samples.data(), static_cast<int>(samples.size()));
  }
  std::optional<Report> Played() override {
    double wallMs = 0;
    double played = pimu_audio_played(&wallMs);
    if (played < 0) return std::nullopt;
    return Report{static_cast<std::int64_t>(played), static_cast<std::int64_t>(wallMs * 1e6)};
  }
  void Sleep() override { pimu_audio_sleep(); }
  void Wake() override { pimu_audio_wake(); }
};

// The page as the host loop drives it.
class PagePort final : public HostPort {
 public:
  explicit PagePort(std::filesystem::path gameFolder)
      : gameFolder_(std::move(gameFolder)), lastPause_(WallNanosNow()) {}

  HostPace Pace() const override { return {kSlice, kIdleSlice, kFrameInterval}; }
  std::int64_t WallNanos() override { return WallNanosNow(); }

  // Pauses the program so the page goes on meanwhile, until the page has news for it; a game
  // that is behind still pauses this often.
  void Wait(int ms) override {
    if (ms == 0 && WallNanosNow() - lastPause_ <= kLongestRun) return;
    pimu_pause(ms);
    lastPause_ = WallNanosNow();
  }

  void PollInput(HostInput& input) override {
    // While nobody sees the page (another app, the screen locked) the game stands still where
    // it is, so Pimu neither nags nor gives up; the page holds the sound meanwhile. Coming back,
    // the loop goes on from here, as after any stall.
    while (pimu_page_hidden()) emscripten_sleep(kHiddenLookMs);
    const ScreenPoint pointer = input.GamePointer();
    pimu_clock(ToSeconds(input.Now()), pointer.x, pointer.y);
    KeepWrittenFiles();
    int ints[kEventInts] = {};
    char text[kKeyNameSize] = {};
    for (;;) {
      auto type = static_cast<PageEvent>(pimu_next_event(ints, text, kKeyNameSize));
      if (type == PageEvent::None) break;
      Handle(input, type, ints, text);
    }
    if (std::optional<int> buttons = buttons_.Due(input.Now())) input.Buttons(*buttons);
    // A finger was the first hand on the page (in this run or one before it).
    if (pimu_touch_first()) input.TouchScreen();
  }

  void Present(const std::vector<std::uint32_t>& frame, std::span<const PixelRect> changed,
               VirtualTime now) override {
    const PixelRect all{0, 0, kFrameWidth, kFrameHeight};
    if (changed.empty()) changed = std::span<const PixelRect>(&all, 1);
    canvas_.resize(frame.size());
    parts_.clear();
    for (const PixelRect& part : changed) {
      for (int y = part.y; y < part.y + part.h; ++y) {
        std::size_t row = static_cast<std::size_t>(y) * kFrameWidth;
        for (int x = part.x; x < part.x + part.w; ++x) {
          canvas_[row + x] = CanvasPixel(frame[row + x]);
        }
      }
      parts_.insert(parts_.end(), {part.x, part.y, part.w, part.h});
    }
    pimu_present(canvas_.data(), parts_.data(), static_cast<int>(changed.size()), ToSeconds(now));
    presented_ = true;
  }

  // The page plays sound from the first click or key on; until then nothing is heard.
  const AudioClock* PlaySound(const SoundTimeline& timeline, VirtualTime now) override {
    return sound_.Play(timeline, now, WallNanosNow(), presented_);
  }

  void FileWritten(const std::string& dosName) override { written_.push_back({dosName, {}}); }
  void FileSetAside(const std::string& dosName, const std::string& asideName) override {
    written_.push_back({dosName, asideName});
  }

  // A save the browser did not keep is not left standing as one (the set-up screen's "ist
  // vorbereitet"): the last screen says so.
  void KeepShown(MachineFeed& machine, const ProgramEnd&) override {
    KeepWrittenFiles();
    if (!unkept_) return;
    ScreenDevice& screen = machine.ScreenAfterEnd();
    screen.SetTextColor(14);
    screen.PrintText(
        "Aber der Browser beh\x84lt nichts: nach dem Schlie\xE1"
        "en ist es weg.",
        true);
    screen.SetTextColor(7);
  }
  // From the first game on, leaving the page loses the series: the page asks first.
  void SeriesBegun() override { pimu_series_underway(1); }

  void Finish() override { KeepWrittenFiles(); }

 private:
  // Every file written or set aside since the last look that the page keeps goes to its store.
  void KeepWrittenFiles() {
    bool kept = false;
    for (const auto& [name, aside] : written_) {
      kept = (aside.empty() ? KeepWrittenFile(kStore, gameFolder_, name)
                            : KeepSetAsideFile(kStore, gameFolder_, name, aside)) ||
             kept;
    }
    written_.clear();
    if (kept && pimu_keep_files() == 0) unkept_ = true;
  }

  void Handle(HostInput& input, PageEvent type, const int* v, const char* text) {
    switch (type) {
      case PageEvent::Key: {
        DeskModifiers mods{(v[0] & kShift) != 0, (v[0] & kCtrl) != 0, (v[0] & kAlt) != 0};
        input.Keys(PcKeysForBrowserKey(text, mods));
        break;
      }
      case PageEvent::Motion:
        // The game's pointer is where the hand's pointer is: a place the game gave it holds
        // until the hand moves, and the hand's pointer beside the picture holds it at the edge.
        input.PointTo(v[0], v[1]);
        break;
      case PageEvent::Buttons:
        buttons_.Hand(v[0]);
        break;
      case PageEvent::Layout:
        input.Picture(PixelRect{v[0], v[1], v[2], v[3]}, static_cast<double>(v[2]) / kFrameWidth);
        break;
      case PageEvent::Tap:
        input.PointTo(v[0], v[1]);
        buttons_.Click(v[2]);
        break;
      case PageEvent::Blur:
        buttons_.ReleaseAll();
        break;
      case PageEvent::None:
        break;
    }
  }

  std::filesystem::path gameFolder_;
  ButtonFeed buttons_;
  BrowserPlayer player_;
  PageSound sound_{player_};
  bool presented_ = false;
  // The program's start counts as a pause: its first stretch runs on to the first picture, with
  // no frame of the empty page drawn on the way.
  std::int64_t lastPause_;
  // Files written (no second name) or set aside (the name they have now) since the last look.
  std::vector<std::pair<std::string, std::string>> written_;
  bool unkept_ = false;                // a kept file was written that the browser did not keep
  std::vector<std::uint32_t> canvas_;  // the same as the canvas's bytes
  std::vector<int> parts_;             // the parts presented, four ints each
};

}  // namespace

// The page asks where its picture goes whenever its stage changes size (a resize, full screen, a
// turned tablet): the same rule as the window's.
extern "C" EMSCRIPTEN_KEEPALIVE void pimu_fit_picture(int stageWidth, int stageHeight) {
  const PictureFit fit = FitPicture(stageWidth, stageHeight);
  pimu_place_picture(fit.rect.x, fit.rect.y, fit.rect.w, fit.rect.h);
}

namespace {

// Every tab of the page shares one store, so a save waits for the browser's lock, then takes the
// kept files as the store has them now (another tab may have saved meanwhile) into the game
// folder. The lock goes once the file written under it has reached the store.
std::function<void()> LockPageSaves(const std::filesystem::path& folder) {
  if (pimu_lock_saves() == 0) return {};
  RestoreKeptFiles(kStore, folder);
  return [] { pimu_unlock_saves(); };
}

// A file of the game folder is read once it is there: a sample of Pimu's voice waits for it.
bool PageFileArrived(const std::filesystem::path& path) {
  return pimu_file_pending(path.string().c_str()) == 0 || pimu_voice_arrived() != 0;
}

}  // namespace

int RunInPage(int argc, char** argv, const std::function<void(Machine&)>& game) {
  std::filesystem::current_path(kGameFolder);
  // What the page is given may not reach the game folder or the store.
  const HostRules rules{{kGameFolder, kStore}, LockPageSaves, PageFileArrived};
  for (;;) {
    int status = RunMain(
        argc, argv, game,
        [](const PortOptions& options) {
          // The page has no files of its own to write the sound into.
          if (!options.audioFile.empty()) {
            throw std::runtime_error("--audio: die Seite schreibt keine Dateien");
          }
          RestoreKeptFiles(kStore, kGameFolder);
          return std::make_unique<HostLoop>(std::make_unique<PagePort>(options.machine.gameFolder),
                                            std::filesystem::path());
        },
        rules);
    pimu_series_underway(0);
    pimu_ended(status);
    while (!pimu_restart_wanted()) emscripten_sleep(100);
  }
}

}  // namespace pimu
