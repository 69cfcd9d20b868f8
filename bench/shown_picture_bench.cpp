// What a window does each time it shows what the game drew since it last looked: the touched
// parts compared with the picture shown, composed into the frame and enlarged twice. The case
// that costs most is the screen wipe, whose box outlines change a few rows and columns along the
// four edges at every look.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hosts/frame.h"
#include "hosts/frame_update.h"
#include "hosts/shown_picture.h"
#include "pc/machine.h"
#include "pc/machine_feed.h"

namespace pimu {
namespace {

constexpr int kBoxesPerLook = 6;  // the wipe draws about six boxes in a display frame
constexpr int kScale = 2;

void Grey(Screen& screen) {
  screen.DrawLine(0, 0, Screen::kWidth - 1, Screen::kHeight - 1, 7, LineForm::FilledBox);
}

void BM_ShowWipeStep(benchmark::State& state) {
  Machine machine(MachineOptions{});
  machine.SetScreenMode(12);
  Screen& screen = machine.screen();
  MachineFeed& feed = FeedOf(machine);
  Grey(screen);
  ShownPicture shown;
  shown.Outdated(feed);
  shown.Take(feed);
  shown.Compose(false);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(kFrameWidth * kScale) * kFrameHeight *
                                    kScale);
  const PixelTarget target{window.data(), kFrameWidth * kScale, kFrameHeight * kScale,
                           kFrameWidth * kScale};
  const PixelRect picture{0, 0, kFrameWidth * kScale, kFrameHeight * kScale};
  int i = 0;
  long long parts = 0;
  for (auto _ : state) {
    if (i > 320) {
      state.PauseTiming();
      Grey(screen);
      shown.Outdated(feed);
      shown.Take(feed);
      shown.Compose(false);
      i = 0;
      state.ResumeTiming();
    }
    for (int box = 0; box < kBoxesPerLook; ++box, i += 2) {
      const int y = (2 * i + 1) / 3;
      screen.DrawLine(i, y, Screen::kWidth - i, Screen::kHeight - y, 0, LineForm::Box);
    }
    shown.Outdated(feed);
    shown.Take(feed);
    for (const PixelRect& part : shown.Compose(false)) {
      EnlargeInto(shown.Frame(), part, picture, kScale, target);
      ++parts;
    }
    benchmark::DoNotOptimize(window.data());
  }
  state.counters["parts"] = benchmark::Counter(static_cast<double>(parts) / state.iterations());
}
BENCHMARK(BM_ShowWipeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pimu
