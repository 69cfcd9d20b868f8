// The wipe between pages.
#include "drawing/screen_wipe.h"

#include <gtest/gtest.h>

#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::HeadlessGame;

TEST(ScreenWipe, BlacksOutEveryPixel) {
  HeadlessGame h;
  h.machine.SetScreenMode(12);
  h.game.PendingKey = "x";
  h.machine.screen().DrawLine(0, 0, 639, 479, 9, LineForm::FilledBox);
  double start = h.machine.NowSeconds();
  ScreenWipe(h.game);
  int lit = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) lit += h.machine.screen().ReadPixel(x, y) != 0;
  }
  EXPECT_EQ(lit, 0);
  // About a second, as the rings are drawn.
  EXPECT_NEAR(h.machine.NowSeconds() - start, 1.0, 0.3);
}

}  // namespace
}  // namespace pimu
