#pragma once
// A headless game on the graphics screen with the pointer shown, and small pixel helpers.
#include <gtest/gtest.h>

#include <vector>

#include "input/mouse.h"
#include "tests/support/headless_game.h"

namespace pimu::testing {

struct Box {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

inline RunOptions Seeded(std::uint64_t seed) {
  RunOptions o;
  o.seed = seed;
  return o;
}

class DrawingTest : public ::testing::Test {
 protected:
  explicit DrawingTest(RunOptions options = {}) : h(options) {
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    ShowMouse(h.game);
  }
  Game& game() { return h.game; }
  Screen& screen() { return h.machine.screen(); }

  HeadlessGame h;
};

// Every pixel of the graphics page, row by row.
inline std::vector<int> Pixels(const Screen& s) {
  std::vector<int> out;
  out.reserve(Screen::kWidth * Screen::kHeight);
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) out.push_back(s.ReadPixel(x, y));
  }
  return out;
}

// The smallest box around the pixels that are not black.
inline Box Extent(const Screen& s) {
  Box b{Screen::kWidth, Screen::kHeight, -1, -1};
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (s.ReadPixel(x, y) == 0) continue;
      b.x1 = std::min(b.x1, x);
      b.y1 = std::min(b.y1, y);
      b.x2 = std::max(b.x2, x);
      b.y2 = std::max(b.y2, y);
    }
  }
  return b;
}

inline int CountColour(const Screen& s, const Box& area, int colour) {
  int n = 0;
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) n += s.ReadPixel(x, y) == colour;
  }
  return n;
}

}  // namespace pimu::testing
