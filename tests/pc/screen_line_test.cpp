// Lines and boxes: end points, stepping, the style mask and clipping at the screen edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "pc/screen.h"

namespace pimu {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet Lit(const Screen& screen) {
  PixelSet lit;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (screen.ReadPixel(x, y) != 0) lit.emplace(x, y);
    }
  }
  return lit;
}

struct Segment {
  int x1, y1, x2, y2;
};

class LineTest : public ::testing::Test {
 protected:
  LineTest() { screen.SetScreenMode(12); }
  ScreenDevice screen;
};

TEST_F(LineTest, EveryDirectionIncludesBothEndsAndOnePixelPerStep) {
  const Segment cases[] = {{10, 10, 50, 10},  {10, 10, 10, 50}, {10, 10, 50, 50}, {50, 10, 10, 50},
                           {10, 10, 47, 23},  {47, 23, 10, 10}, {10, 40, 23, 3},  {5, 5, 5, 5},
                           {100, 7, 99, 300}, {0, 0, 639, 479}};
  for (const Segment& s : cases) {
    ScreenDevice one;
    one.SetScreenMode(12);
    one.DrawLine(s.x1, s.y1, s.x2, s.y2, 12);
    PixelSet lit = Lit(one);
    int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1)) + 1;
    SCOPED_TRACE(::testing::Message() << s.x1 << "," << s.y1 << "-" << s.x2 << "," << s.y2);
    EXPECT_EQ(lit.size(), static_cast<std::size_t>(steps));
    EXPECT_EQ(one.TakePixelCount(), steps);
    EXPECT_TRUE(lit.count({s.x1, s.y1}));
    EXPECT_TRUE(lit.count({s.x2, s.y2}));
    // Neighbouring pixels of the line touch (8-connected) and no step goes back.
    for (auto [x, y] : lit) {
      bool touches = steps == 1;
      for (auto [ox, oy] : lit) {
        if ((ox != x || oy != y) && std::abs(ox - x) <= 1 && std::abs(oy - y) <= 1) touches = true;
      }
      EXPECT_TRUE(touches) << x << "," << y;
    }
    // Each pixel is the one nearest to the ideal line along the long axis (ties allowed).
    bool xMajor = std::abs(s.x2 - s.x1) >= std::abs(s.y2 - s.y1);
    for (auto [x, y] : lit) {
      double ideal = xMajor ? s.y1 + double(s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1)
                            : s.x1 + double(s.x2 - s.x1) * (y - s.y1) / (s.y2 - s.y1);
      if (steps > 1) {
        EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5) << x << "," << y;
      }
    }
    // The same pixels whichever end comes first.
    ScreenDevice reversed;
    reversed.SetScreenMode(12);
    reversed.DrawLine(s.x2, s.y2, s.x1, s.y1, 12);
    EXPECT_EQ(Lit(reversed), lit);
  }
}

TEST_F(LineTest, HalfwayStepsStayOnTheStartSide) {
  screen.DrawLine(2, 1, 0, 0, 7);  // drawn from (0, 0): the ideal line crosses y = 0.5 at x = 1
  EXPECT_EQ(Lit(screen), (PixelSet{{0, 0}, {1, 0}, {2, 1}}));
}

TEST_F(LineTest, StyleMaskRunsFromTheEndWithTheSmallerX) {
  // 0x1234 = 0001 0010 0011 0100: bits 15 ... 0 lit at steps 3, 6, 10, 11 and 13, then again.
  screen.DrawLine(41, 5, 10, 5, 2, LineForm::Line, 0x1234);
  PixelSet expected;
  for (int step : {3, 6, 10, 11, 13, 19, 22, 26, 27, 29}) expected.emplace(10 + step, 5);
  EXPECT_EQ(Lit(screen), expected);
  EXPECT_EQ(screen.TakePixelCount(), 10);
}

TEST_F(LineTest, SolidStyleAndFullMaskAgree) {
  ScreenDevice solid;
  solid.SetScreenMode(12);
  solid.DrawLine(3, 4, 90, 61, 5, LineForm::Line, -1);
  screen.DrawLine(3, 4, 90, 61, 5, LineForm::Line, 0xFFFF);
  EXPECT_EQ(Lit(screen), Lit(solid));
}

TEST_F(LineTest, FilledBoxCoversTheRectangleBetweenAnyTwoCorners) {
  screen.DrawLine(5, 5, 2, 3, 4, LineForm::FilledBox);
  PixelSet expected;
  for (int y = 3; y <= 5; ++y) {
    for (int x = 2; x <= 5; ++x) expected.emplace(x, y);
  }
  EXPECT_EQ(Lit(screen), expected);
  EXPECT_EQ(screen.ReadPixel(3, 4), 4);
  EXPECT_EQ(screen.TakePixelCount(), 12);
}

TEST_F(LineTest, BoxOutlineIsThePerimeterOnly) {
  screen.DrawLine(14, 13, 10, 10, 8, LineForm::Box);
  PixelSet expected;
  for (int x = 10; x <= 14; ++x) {
    expected.emplace(x, 10);
    expected.emplace(x, 13);
  }
  for (int y = 11; y <= 12; ++y) {
    expected.emplace(10, y);
    expected.emplace(14, y);
  }
  EXPECT_EQ(Lit(screen), expected);
  EXPECT_EQ(screen.TakePixelCount(), 14);
}

TEST_F(LineTest, LineOffTheScreenKeepsExactlyItsVisiblePixels) {
  // The table's left side runs from (20, 300) to (-50, 450). The same line moved 100 pixels
  // to the right lies wholly on the screen; its pixels right of x = 100 must match.
  screen.DrawLine(20, 300, -50, 450, 8);
  ScreenDevice shifted;
  shifted.SetScreenMode(12);
  shifted.DrawLine(120, 300, 50, 450, 8);
  PixelSet expected;
  for (auto [x, y] : Lit(shifted)) {
    if (x >= 100) expected.emplace(x - 100, y);
  }
  EXPECT_EQ(Lit(screen), expected);
  EXPECT_EQ(screen.TakePixelCount(), static_cast<std::int64_t>(expected.size()));
  // The bottom edge below the screen draws nothing at all.
  screen.DrawLine(-50, 481, 690, 481, 8);
  EXPECT_EQ(screen.TakePixelCount(), 0);
}

TEST_F(LineTest, StyleCountsPixelsOffTheScreenToo) {
  // The mask keeps its phase across the clipped part: a line from x = -3 shows step 3 at x = 0.
  screen.DrawLine(-3, 9, 30, 9, 1, LineForm::Line, 0x1234);
  EXPECT_EQ(screen.ReadPixel(0, 9), 1);
  EXPECT_EQ(screen.ReadPixel(3, 9), 1);
  EXPECT_EQ(screen.ReadPixel(1, 9), 0);
}

}  // namespace
}  // namespace pimu
