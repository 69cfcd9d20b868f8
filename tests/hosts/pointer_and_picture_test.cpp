// Where the picture sits in the window, how the hand's motion moves the game's pointer, and the
// frame with the pointer drawn over it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/frame.h"
#include "hosts/picture_layout.h"
#include "hosts/pointer_motion.h"

namespace pimu {
namespace {

TEST(PictureLayout, LargestWholeFactorThatFitsAtLeastOne) {
  struct Case {
    int w, h, scale;
  };
  const Case cases[] = {{640, 480, 1},   {1279, 960, 1},  {1280, 959, 1},  {1280, 960, 2},
                        {1920, 1080, 2}, {3840, 2160, 4}, {2560, 1000, 2}, {320, 200, 1}};
  for (const Case& c : cases) EXPECT_EQ(FittingScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(PictureLayout, PictureIsCentredWithBarsAround) {
  PixelRect r = PictureRect(1920, 1080, 2);
  EXPECT_EQ(r.x, 320);
  EXPECT_EQ(r.y, 60);
  EXPECT_EQ(r.w, 1280);
  EXPECT_EQ(r.h, 960);
  EXPECT_TRUE(r.Contains(320, 60));
  EXPECT_TRUE(r.Contains(1599, 1019));
  EXPECT_FALSE(r.Contains(1600, 500));
  EXPECT_FALSE(r.Contains(319, 500));
}

TEST(PictureLayout, FillsTheLargest43AreaByAWholeFactorWhereOneFillsItElseScaled) {
  struct Case {
    int w, h;
    PixelRect rect;
    int wholeFactor;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}, 1},
      {1280, 960, {0, 0, 1280, 960}, 2},
      // A little room beyond the whole factor: the factor, centred.
      {1300, 980, {10, 10, 1280, 960}, 2},
      {2560, 1440, {320, 0, 1920, 1440}, 3},
      // The resized window that showed 640 x 480 with wide bars: scaled to fill.
      {1000, 800, {0, 25, 1000, 750}, 0},
      {1920, 1080, {240, 0, 1440, 1080}, 0},
      {1366, 768, {171, 0, 1024, 768}, 0},
      // Tall: the width decides; a width of whole steps of 4 keeps the height whole.
      {1002, 1400, {1, 325, 1000, 750}, 0},
      // Smaller than the picture: shrunk into it.
      {480, 360, {0, 0, 480, 360}, 0},
      {0, 0, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    PictureFit fit = FitPicture(c.w, c.h);
    EXPECT_EQ(fit.wholeFactor, c.wholeFactor);
    EXPECT_EQ(fit.rect.x, c.rect.x);
    EXPECT_EQ(fit.rect.y, c.rect.y);
    EXPECT_EQ(fit.rect.w, c.rect.w);
    EXPECT_EQ(fit.rect.h, c.rect.h);
    EXPECT_EQ(fit.rect.w * 3, fit.rect.h * 4);
  }
}

TEST(PictureLayout, APointOfTheOutputGivesTheScreenPixelUnderItHeldToTheEdge) {
  // The page's 1600 x 960 stage: the picture at twice its size with bars of 160 at the sides.
  const PixelRect picture{160, 0, 1280, 960};
  struct Case {
    int x, y, px, py;
  };
  const Case cases[] = {
      {160, 0, 0, 0},
      {161, 1, 0, 0},
      {162, 2, 1, 1},
      {1439, 959, 639, 479},
      {800, 480, 320, 240},
      // Beside the picture, in the bars or beyond the stage: the nearest edge pixel.
      {1500, 480, 639, 240},
      {159, 480, 0, 240},
      {-40, -5, 0, 0},
      {1440, 960, 639, 479},
  };
  for (const Case& c : cases) {
    ScreenPoint p = ScreenPointAt(picture, c.x, c.y);
    EXPECT_EQ(p.x, c.px) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.py) << c.x << "," << c.y;
  }
  // Scaled by a fraction: 1000 x 750 for 640 x 480.
  const PixelRect scaled{0, 25, 1000, 750};
  EXPECT_EQ(ScreenPointAt(scaled, 999, 774).x, 639);
  EXPECT_EQ(ScreenPointAt(scaled, 500, 400).x, 320);
  EXPECT_EQ(ScreenPointAt(scaled, 500, 400).y, 240);
}

class PointerMotionTest : public ::testing::Test {
 protected:
  // Picture enlarged twice, with a bar of 100 units on the left.
  void SetUp() override { motion.SetPicture({100, 0, 1280, 960}, 2.0); }
  PointerMotion motion;
};

TEST_F(PointerMotionTest, ComingOverThePictureMovesNothing) {
  PointerStep step = motion.MovedTo(700, 500);
  EXPECT_TRUE(step.inside);
  EXPECT_TRUE(step.entered);
  EXPECT_EQ(step.dx, 0);
  EXPECT_EQ(step.dy, 0);
}

TEST_F(PointerMotionTest, MotionCountsOneScreenPixelForEveryScaleUnitsCarryingFractions) {
  motion.MovedTo(700, 500);
  int moved = 0;
  for (int i = 1; i <= 5; ++i) moved += motion.MovedTo(700 + i, 500).dx;
  EXPECT_EQ(moved, 2);  // five units at two units a pixel; the half is carried
  EXPECT_EQ(motion.MovedTo(706, 500).dx, 1);
  PointerStep back = motion.MovedTo(700, 490);
  EXPECT_EQ(back.dx, -3);
  EXPECT_EQ(back.dy, -5);
}

TEST_F(PointerMotionTest, MotionOverTheBarsAndComingBackElsewhereDoNotJump) {
  motion.MovedTo(700, 500);
  PointerStep onBar = motion.MovedTo(50, 500);
  EXPECT_FALSE(onBar.inside);
  EXPECT_EQ(onBar.dx, 0);
  PointerStep back = motion.MovedTo(1300, 100);
  EXPECT_TRUE(back.entered);
  EXPECT_EQ(back.dx, 0);
  EXPECT_EQ(back.dy, 0);
  motion.Left();
  EXPECT_TRUE(motion.MovedTo(1302, 100).entered);
}

TEST_F(PointerMotionTest, PlacingThePointerIsNoMotion) {
  motion.MovedTo(700, 500);
  int x = 0, y = 0;
  motion.WindowPointOf(320, 240, x, y);
  EXPECT_EQ(x, 100 + 641);
  EXPECT_EQ(y, 481);
  motion.PlacedAt(x, y);
  EXPECT_EQ(motion.MovedTo(x, y).dx, 0);
  EXPECT_EQ(motion.MovedTo(x + 2, y).dx, 1);
}

TEST(Frame, TextPageSitsInTheMiddleOfTheFrame) {
  std::vector<std::uint32_t> text(640 * 400, 0x123456);
  std::vector<std::uint32_t> frame;
  ComposeFrame(text, 640, 400, frame);
  ASSERT_EQ(frame.size(), 640u * 480u);
  EXPECT_EQ(frame[39 * 640 + 10], 0u);
  EXPECT_EQ(frame[40 * 640 + 10], 0x123456u);
  EXPECT_EQ(frame[439 * 640 + 639], 0x123456u);
  EXPECT_EQ(frame[440 * 640], 0u);
  std::vector<std::uint32_t> graphics(640 * 480, 0xABCDEF);
  ComposeFrame(graphics, 640, 480, frame);
  EXPECT_EQ(frame, graphics);
}

TEST(Frame, PointerIsDrawnWithItsTipAtThePositionAndClipped) {
  std::vector<std::uint32_t> frame(640 * 480, 0x808080);
  DrawPointerArrow(frame, 100, 50);
  EXPECT_EQ(frame[50 * 640 + 100], 0x000000u);  // the tip is outline
  EXPECT_EQ(frame[55 * 640 + 102], 0xFFFFFFu);  // inside the arrow
  EXPECT_EQ(frame[50 * 640 + 101], 0x808080u);  // beside the tip
  EXPECT_EQ(frame[49 * 640 + 100], 0x808080u);  // above it
  std::vector<std::uint32_t> corner(640 * 480, 0x808080);
  DrawPointerArrow(corner, 639, 479);
  int changed = 0;
  for (std::uint32_t p : corner) changed += p != 0x808080u;
  EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace pimu
