// Circles, arcs and ellipses: the exact pixels that pictures rely on to close their fills.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "pc/screen.h"

namespace pimu {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The lit pixels of the screen, relative to (cx, cy).
PixelSet LitAround(const Screen& screen, int cx, int cy) {
  PixelSet lit;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (screen.ReadPixel(x, y) != 0) lit.emplace(x - cx, y - cy);
    }
  }
  return lit;
}

PixelSet Mirrored8(const std::vector<std::pair<int, int>>& octant) {
  PixelSet all;
  for (auto [u, v] : octant) {
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) {
        all.emplace(sx * u, sy * v);
        all.emplace(sx * v, sy * u);
      }
    }
  }
  return all;
}

// One octant of radius 14, worked out by hand from the midpoint steps (u, v).
const std::vector<std::pair<int, int>> kOctant14 = {{0, 14}, {1, 14}, {2, 14}, {3, 14},
                                                    {4, 13}, {5, 13}, {6, 13}, {7, 12},
                                                    {8, 11}, {9, 11}, {10, 10}};

class CircleTest : public ::testing::Test {
 protected:
  CircleTest() { screen.SetScreenMode(12); }
  ScreenDevice screen;
};

TEST_F(CircleTest, WholeCircleOfRadius14IsTheMidpointSet) {
  screen.DrawCircle(200, 150, 14, 5);
  EXPECT_EQ(LitAround(screen, 200, 150), Mirrored8(kOctant14));
  EXPECT_EQ(screen.ReadPixel(214, 150), 5);
}

TEST_F(CircleTest, RadiusAndCentreRoundHalvesToEven) {
  struct Case {
    double cx, cy, radius;
    int x, y;
  };
  // 14.5 and 13.5 both give 14; 100.5 gives 100 and 101.5 gives 102.
  for (Case c : {Case{100.5, 80, 14.5, 100, 80}, Case{101.5, 80.5, 13.5, 102, 80}}) {
    ScreenDevice s;
    s.SetScreenMode(12);
    s.DrawCircle(c.cx, c.cy, c.radius, 3);
    EXPECT_EQ(LitAround(s, c.x, c.y), Mirrored8(kOctant14)) << c.cx << " " << c.radius;
  }
}

TEST_F(CircleTest, ArcWithAspectAboveOneNarrowsTheXOffsets) {
  // Positions 3 to 16 of a radius-14 circle, x offsets times 183/256; derived by hand.
  screen.DrawCircle(300, 200, 14, 9, 0.2, 1.3, 1.4);
  PixelSet expected = {{10, -3}, {9, -4},  {9, -5},  {9, -6},  {9, -7},  {8, -8},
                       {8, -9},  {7, -10}, {3, -13}, {4, -13}, {5, -12}, {6, -11}};
  EXPECT_EQ(LitAround(screen, 300, 200), expected);
}

TEST_F(CircleTest, ArcFromTheOctantBoundaryUsesTheRoundedL) {
  // Start just below 45 degrees is position 10; 1.0 rad is 2L - 7.56 = 12 with L = 10.
  screen.DrawCircle(200, 150, 14, 5, 0.7853, 1.0);
  EXPECT_EQ(LitAround(screen, 200, 150), (PixelSet{{10, -10}, {9, -11}, {8, -11}}));
}

TEST_F(CircleTest, RadiusLinesOfAFlatEllipseMirrorEachOther) {
  // Equal negative start and end: only the radius is drawn. Its end offsets scale by their
  // magnitude, so the radius below the centre mirrors the one above: 20 sin 4.0 = -15, and
  // (128 * 15 + 128) div 256 = 8.
  ScreenDevice above;
  above.SetScreenMode(12);
  above.DrawCircle(300, 300, 20, 5, -2.2831853, -2.2831853, 0.5);
  screen.DrawCircle(300, 300, 20, 5, -4.0, -4.0, 0.5);
  PixelSet below = LitAround(screen, 300, 300);
  PixelSet mirrored;
  for (auto [x, y] : LitAround(above, 300, 300)) mirrored.emplace(x, -y);
  EXPECT_EQ(below, mirrored);
  EXPECT_TRUE(below.count({-13, 8}));
  EXPECT_TRUE(below.count({0, 0}));
  EXPECT_EQ(below.size(), 14u);
}

TEST_F(CircleTest, FlatEllipseIsSymmetricAboutItsCentreLine) {
  // The stacks' ellipse: radius 19, aspect 0.4, so y offsets scale by 102/256.
  screen.DrawCircle(220, 300, 19, 7, std::nullopt, std::nullopt, 0.4);
  PixelSet lit = LitAround(screen, 220, 300);
  int maxX = 0, maxY = 0;
  for (auto [x, y] : lit) {
    maxX = std::max(maxX, std::abs(x));
    maxY = std::max(maxY, std::abs(y));
    EXPECT_TRUE(lit.count({x, -y}) && lit.count({-x, y})) << x << "," << y;
  }
  EXPECT_EQ(maxX, 19);
  EXPECT_EQ(maxY, 8);  // (102 * 19 + 128) div 256
  EXPECT_TRUE(lit.count({0, -8}) && lit.count({19, 0}));
}

TEST_F(CircleTest, EndBeforeStartDrawsTheOtherWayRound) {
  ScreenDevice upper, lower, whole;
  for (ScreenDevice* s : {&upper, &lower, &whole}) s->SetScreenMode(12);
  upper.DrawCircle(320, 240, 19, 6, 0.1, 3.0, 0.4);
  lower.DrawCircle(320, 240, 19, 6, 3.0, 0.1, 0.4);
  whole.DrawCircle(320, 240, 19, 6, std::nullopt, std::nullopt, 0.4);
  PixelSet up = LitAround(upper, 320, 240), low = LitAround(lower, 320, 240);
  PixelSet both = up;
  both.insert(low.begin(), low.end());
  EXPECT_EQ(both, LitAround(whole, 320, 240));
  for (auto [x, y] : low) EXPECT_GE(y, -1) << x << "," << y;
  for (auto [x, y] : up) EXPECT_LE(y, 1) << x << "," << y;
  // Only the points at the two shared end positions belong to both halves.
  PixelSet shared;
  for (auto p : up) {
    if (low.count(p)) shared.insert(p);
  }
  EXPECT_FALSE(shared.empty());
  EXPECT_LE(shared.size(), 4u);
}

TEST_F(CircleTest, NegativeStartDrawsARadiusInsteadOfItsPoint) {
  ScreenDevice plain;
  plain.SetScreenMode(12);
  plain.DrawCircle(100, 100, 10, 4, 1.5707963, 3.0);
  screen.DrawCircle(100, 100, 10, 4, -1.5707963, 3.0);
  PixelSet withLine = LitAround(screen, 100, 100);
  PixelSet expected = LitAround(plain, 100, 100);
  for (int y = -10; y <= 0; ++y) expected.emplace(0, y);  // centre up to the 12 o'clock point
  EXPECT_EQ(withLine, expected);
  for (auto [x, y] : withLine) EXPECT_LE(x, 0) << "nothing right of 12 o'clock";
}

TEST_F(CircleTest, NegativeStartLeavesOutOnlyThePointsAtItsPosition) {
  // At 1.0 rad (position 12 of 40) the plain arc has a point that the radius does not reach.
  ScreenDevice plain;
  plain.SetScreenMode(12);
  plain.DrawCircle(100, 100, 14, 4, 1.0, 2.0);
  screen.DrawCircle(100, 100, 14, 4, -1.0, 2.0);
  PixelSet a = LitAround(plain, 100, 100), b = LitAround(screen, 100, 100);
  // Octant 1 position 12 is u = 8: the point (8, -11) is dropped and the radius ends at (8, -12).
  EXPECT_TRUE(a.count({8, -11}));
  EXPECT_FALSE(b.count({8, -11}));
  EXPECT_TRUE(b.count({8, -12}));
  EXPECT_TRUE(b.count({0, 0}));
}

TEST_F(CircleTest, AngleBeyondAFullTurnDrawsNothing) {
  screen.TakePixelCount();
  screen.DrawCircle(100, 100, 10, 4, 0.0, 7.0);
  screen.DrawCircle(100, 100, 10, 4, -6.5, 1.0);
  EXPECT_TRUE(LitAround(screen, 0, 0).empty());
  EXPECT_EQ(screen.TakePixelCount(), 0);
  screen.DrawCircle(100, 100, 10, 4, 0.0, 6.2831853);  // a full turn itself is fine
  EXPECT_FALSE(LitAround(screen, 0, 0).empty());
}

TEST_F(CircleTest, CircleRunningOffTheScreenKeepsItsVisiblePart) {
  screen.DrawCircle(0, 0, 14, 2);
  PixelSet expected;
  for (auto p : Mirrored8(kOctant14)) {
    if (p.first >= 0 && p.second >= 0) expected.insert(p);
  }
  EXPECT_EQ(LitAround(screen, 0, 0), expected);
}

}  // namespace
}  // namespace pimu
