// Flood fill: which pixels a fill reaches, and where it must stop.
#include <gtest/gtest.h>

#include "pc/screen.h"

namespace pimu {
namespace {

class FillTest : public ::testing::Test {
 protected:
  FillTest() { screen.SetScreenMode(12); }
  int CountColour(int colour) const {
    int n = 0;
    for (int y = 0; y < Screen::kHeight; ++y) {
      for (int x = 0; x < Screen::kWidth; ++x) n += screen.ReadPixel(x, y) == colour;
    }
    return n;
  }
  ScreenDevice screen;
};

TEST_F(FillTest, FillsTheInsideOfAnOutlineAndOverwritesOtherColours) {
  screen.DrawLine(10, 10, 30, 20, 5, LineForm::Box);
  screen.SetPixel(15, 15, 3);   // another colour inside is not a border
  screen.SetPixel(16, 15, 14);  // nor is the fill colour itself
  screen.TakePixelCount();
  screen.FloodFill(20, 15, 14, 5);
  EXPECT_EQ(CountColour(14), 19 * 9);
  EXPECT_EQ(screen.ReadPixel(15, 15), 14);
  EXPECT_EQ(screen.ReadPixel(9, 15), 0);
  EXPECT_EQ(screen.ReadPixel(10, 15), 5);
  EXPECT_EQ(screen.TakePixelCount(), 19 * 9);
}

TEST_F(FillTest, WithoutBorderTheFillColourIsTheBorder) {
  screen.DrawLine(10, 10, 30, 20, 5, LineForm::Box);
  screen.FloodFill(20, 15, 5);
  EXPECT_EQ(CountColour(5), 21 * 11);
  EXPECT_EQ(screen.ReadPixel(40, 40), 0);
}

TEST_F(FillTest, StartOnTheBorderOrOffTheScreenDoesNothing) {
  screen.DrawLine(10, 10, 30, 20, 5, LineForm::Box);
  screen.TakePixelCount();
  screen.FloodFill(10, 15, 12, 5);
  screen.FloodFill(-1, 15, 12, 5);
  screen.FloodFill(100, 480, 12, 5);
  EXPECT_EQ(CountColour(12), 0);
  EXPECT_EQ(screen.TakePixelCount(), 0);
}

TEST_F(FillTest, DiagonalStepsOfALineHoldAFourConnectedFill) {
  screen.DrawLine(0, 0, 479, 479, 8);
  screen.FloodFill(5, 200, 3, 8);  // below the diagonal: closed by it and the screen edges
  EXPECT_EQ(screen.ReadPixel(200, 5), 0);
  EXPECT_EQ(screen.ReadPixel(0, 479), 3);
  EXPECT_EQ(screen.ReadPixel(478, 479), 3);
  EXPECT_EQ(CountColour(3), 479 * 480 / 2);
}

TEST_F(FillTest, BoardFaceAroundHolesLeavesTheHolesAlone) {
  // A piece of the board: an outline with two holes; the face fill must not enter them.
  screen.DrawLine(10, 10, 110, 60, 5, LineForm::Box);
  screen.DrawCircle(40, 35, 14, 5);
  screen.DrawCircle(72, 35, 14, 5);
  screen.SetPixel(40, 35, 2);
  screen.FloodFill(12, 12, 14, 5);
  EXPECT_EQ(screen.ReadPixel(40, 35), 2);
  EXPECT_EQ(screen.ReadPixel(72, 35), 0);
  EXPECT_EQ(screen.ReadPixel(72, 22), 0);   // just inside the top of the second hole
  EXPECT_EQ(screen.ReadPixel(72, 20), 14);  // just outside it
  EXPECT_EQ(screen.ReadPixel(56, 35), 14);  // between the holes
  EXPECT_EQ(screen.ReadPixel(120, 35), 0);
}

TEST_F(FillTest, RegionClosedByTwoHalfEllipsesHolds) {
  // The top face of a disc on a stack: two half ellipses, then a fill inside.
  screen.DrawCircle(220, 300, 19, 7, 0.1, 3.0, 0.4);
  screen.DrawCircle(220, 300, 19, 7, 3.0, 0.1, 0.4);
  screen.FloodFill(220, 300, 12, 7);
  EXPECT_EQ(screen.ReadPixel(220, 300), 12);
  EXPECT_EQ(screen.ReadPixel(235, 300), 12);
  EXPECT_EQ(screen.ReadPixel(220, 290), 0);
  EXPECT_EQ(screen.ReadPixel(220, 310), 0);
  EXPECT_EQ(screen.ReadPixel(240, 300), 0);
  EXPECT_LT(CountColour(12), 39 * 17);
}

TEST_F(FillTest, WholeScreenFill) {
  screen.FloodFill(320, 240, 9, 4);
  EXPECT_EQ(CountColour(9), Screen::kWidth * Screen::kHeight);
}

}  // namespace
}  // namespace pimu
