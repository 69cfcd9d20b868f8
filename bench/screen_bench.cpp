// How fast the drawing primitives run on the host: a board hole, a large ellipse, and a fill
// of the whole screen (the worst case of a picture's fill).
#include <benchmark/benchmark.h>

#include "pc/screen.h"

namespace {

void BM_CircleRadius14(benchmark::State& state) {
  pimu::ScreenDevice screen;
  screen.SetScreenMode(12);
  for (auto _ : state) {
    screen.DrawCircle(350, 280, 14, 5);
    benchmark::DoNotOptimize(screen.TakePixelCount());
  }
}
BENCHMARK(BM_CircleRadius14);

void BM_LargeEllipse(benchmark::State& state) {
  pimu::ScreenDevice screen;
  screen.SetScreenMode(12);
  for (auto _ : state) {
    screen.DrawCircle(320, 240, 300, 7, std::nullopt, std::nullopt, 0.7);
    benchmark::DoNotOptimize(screen.TakePixelCount());
  }
}
BENCHMARK(BM_LargeEllipse);

void BM_LargeArcWithRadii(benchmark::State& state) {
  pimu::ScreenDevice screen;
  screen.SetScreenMode(12);
  for (auto _ : state) {
    screen.DrawCircle(320, 240, 300, 7, -0.5, -5.5, 1.3);
    benchmark::DoNotOptimize(screen.TakePixelCount());
  }
}
BENCHMARK(BM_LargeArcWithRadii);

void BM_FloodFillWholeScreen(benchmark::State& state) {
  pimu::ScreenDevice screen;
  screen.SetScreenMode(12);
  int colour = 1;
  for (auto _ : state) {
    // Alternate the colour so that every pass really fills all 307,200 pixels.
    screen.FloodFill(320, 240, colour, colour);
    colour = colour == 1 ? 2 : 1;
    benchmark::DoNotOptimize(screen.TakePixelCount());
  }
}
BENCHMARK(BM_FloodFillWholeScreen);

void BM_FloodFillBoardFace(benchmark::State& state) {
  // The board: an outline with 36 holes, filled around them.
  pimu::ScreenDevice screen;
  screen.SetScreenMode(12);
  screen.DrawLine(330, 260, 530, 460, 5, pimu::LineForm::Box);
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) screen.DrawCircle(320 + 32 * i - 2, 250 + 32 * j - 2, 14, 5);
  }
  int colour = 14;
  for (auto _ : state) {
    screen.FloodFill(332, 262, colour, 5);
    colour = colour == 14 ? 13 : 14;
    benchmark::DoNotOptimize(screen.TakePixelCount());
  }
}
BENCHMARK(BM_FloodFillBoardFace);

}  // namespace
