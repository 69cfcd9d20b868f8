// Drawing a whole frame into a full-screen window of 1920 x 1080: by the whole factor 2 (what
// the window did before it filled the screen) and scaled by 2.25 into the 4:3 area it fills now.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hosts/frame_update.h"
#include "hosts/picture_layout.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

struct FullScreen {
  std::vector<std::uint32_t> frame =
      std::vector<std::uint32_t>(static_cast<std::size_t>(pimu::kFrameWidth) * pimu::kFrameHeight);
  std::vector<std::uint32_t> window =
      std::vector<std::uint32_t>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  FullScreen() {
    for (std::size_t i = 0; i < frame.size(); ++i)
      frame[i] = static_cast<std::uint32_t>(i * 2654435761u);
  }
  pimu::PixelTarget Target() { return {window.data(), kScreenWidth, kScreenHeight, kScreenWidth}; }
};

void BM_WholeFrameByFactor2(benchmark::State& state) {
  FullScreen s;
  const pimu::PixelRect picture = pimu::PictureRect(kScreenWidth, kScreenHeight, 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pimu::EnlargeInto(
        s.frame, {0, 0, pimu::kFrameWidth, pimu::kFrameHeight}, picture, 2, s.Target()));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeFrameByFactor2)->Unit(benchmark::kMillisecond);

void BM_WholeFrameScaledToFill(benchmark::State& state) {
  FullScreen s;
  const pimu::PixelRect picture = pimu::FitPicture(kScreenWidth, kScreenHeight).rect;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pimu::ScaleInto(s.frame, {0, 0, pimu::kFrameWidth, pimu::kFrameHeight},
                                             picture, s.Target()));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeFrameScaledToFill)->Unit(benchmark::kMillisecond);

}  // namespace
