/*
 * Checks the head, headgear, body, pacifier and hands by the pixels they leave around the anchor
 * (200, 120). Single points prove that a part is filled in its colour, the box around all pixels
 * that are not black proves where a drawing ends, and whole pages are compared where two drawings
 * must be equal or differ. Headgear and body are drawn after the head, while the pacifier and the
 * hands stand alone on a black page, so that the box measures nothing else. The headgear and hand
 * tests make their own machine and have to set the screen mode themselves.
 */
#include "drawing/figure.h"

#include <gtest/gtest.h>

#include "tests/drawing/drawing_fixture.h"

namespace pimu {
namespace {

using testing::Box;
using testing::CountColour;
using testing::DrawingTest;
using testing::Extent;
using testing::Pixels;

class FigureTest : public DrawingTest {};

TEST_F(FigureTest, HeadAndEarsSpanTheirPlaceAtTheMatchAnchor) {
  DrawHead(game(), 200, 120);
  Box b = Extent(screen());
  // The head reaches 101 pixels to either side of the anchor and 100 rows above and below it.
  EXPECT_EQ(b.x1, 99);
  EXPECT_EQ(b.x2, 301);
  EXPECT_EQ(b.y1, 20);
  EXPECT_EQ(b.y2, 220);
  // Skin, both eye whites and the nose are filled; the ears are grey with a white inner line.
  EXPECT_EQ(screen().ReadPixel(200, 118), 7);
  EXPECT_EQ(screen().ReadPixel(165, 73), 15);
  EXPECT_EQ(screen().ReadPixel(235, 73), 15);
  EXPECT_EQ(screen().ReadPixel(200, 150), 12);
  EXPECT_EQ(screen().ReadPixel(110, 120), 7);
  EXPECT_EQ(screen().ReadPixel(290, 120), 7);
}

// Draws head and headgear on a fresh machine and returns the page.
std::vector<int> HeadWith(int headgear) {
  testing::HeadlessGame h;
  h.machine.SetScreenMode(12);
  DrawHead(h.game, 200, 120);
  DrawHeadgear(h.game, 200, 120, headgear);
  return Pixels(h.machine.screen());
}

TEST(Headgear, EveryNumberBeyondThreeDrawsTheSameCap) {
  const std::vector<int> cap = HeadWith(4);
  // A negative number counts as beyond three as well.
  for (int other : {5, 6, 20, -1}) EXPECT_EQ(HeadWith(other), cap) << "headgear " << other;
  for (int kind : {0, 1, 2, 3}) EXPECT_NE(HeadWith(kind), cap) << "headgear " << kind;
  EXPECT_NE(HeadWith(1), HeadWith(2));
}

// The part also serves as the test's name, so it has to be unique and made of letters and digits.
struct HeadgearColours {
  const char* part;
  int kind;
  int x, y;    // a point inside it, relative to the anchor
  int colour;  // what fills that point
};

class HeadgearFill : public ::testing::TestWithParam<HeadgearColours> {};

TEST_P(HeadgearFill, FillsItsPartsAndStaysOnTheHead) {
  const HeadgearColours c = GetParam();
  testing::HeadlessGame h;
  h.machine.SetScreenMode(12);
  DrawHead(h.game, 200, 120);
  DrawHeadgear(h.game, 200, 120, c.kind);
  // The points are offsets from the anchor: the cap's button at (0, -105) is read at (200, 15),
  // above the head's own top row 20.
  EXPECT_EQ(h.machine.screen().ReadPixel(200 + c.x, 120 + c.y), c.colour);
  // No fill has run out over the rest of the screen.
  EXPECT_EQ(h.machine.screen().ReadPixel(600, 10), 0);
  EXPECT_EQ(h.machine.screen().ReadPixel(5, 300), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeadgearFill,
                         ::testing::Values(HeadgearColours{"BeretBand", 0, 0, -62, 5},
                                           HeadgearColours{"BeretTop", 0, -40, -100, 13},
                                           HeadgearColours{"WhiteHatBand", 3, -30, -85, 15},
                                           HeadgearColours{"FlowerMiddle", 3, 38, -71, 14},
                                           HeadgearColours{"CapMiddlePanel", 4, 0, -85, 13},
                                           HeadgearColours{"CapLeftPanel", 4, -40, -75, 11},
                                           HeadgearColours{"CapRightPanel", 4, 40, -75, 10},
                                           HeadgearColours{"CapButton", 4, 0, -105, 14}),
                         [](const auto& info) { return std::string(info.param.part); });

TEST_F(FigureTest, BodyFillsCollarAndShirtBetweenHeadAndTable) {
  DrawHead(game(), 200, 120);
  DrawBody(game(), 200, 120, 11, 12);
  EXPECT_EQ(screen().ReadPixel(200, 230), 11);
  EXPECT_EQ(screen().ReadPixel(200, 320), 12);
  EXPECT_EQ(screen().ReadPixel(200, 340), 8);  // the lower edge
  EXPECT_EQ(screen().ReadPixel(200, 341), 0);
  // Black to the left of the body shows that the shirt's fill has not run out.
  EXPECT_EQ(screen().ReadPixel(20, 320), 0);
}

TEST_F(FigureTest, FoldedArmsKeepTheirFillInsideTheFigure) {
  DrawHead(game(), 200, 120);
  // 33 lies beyond the 16 colours of mode 12; the shirt is expected in colour 13, while the
  // collar's 11 is used as it stands.
  DrawBody(game(), 200, 120, 11, 33);
  EXPECT_EQ(screen().ReadPixel(130, 310), 13);
  EXPECT_EQ(screen().ReadPixel(200, 230), 11);
  // The shirt colour stays within the body's outline.
  const Box body{120, 215, 300, 340};
  int inside = CountColour(screen(), body, 13);
  // The box holds 181 x 126 = 22806 pixels, so more than a fifth of it has to be shirt.
  EXPECT_GT(inside, 5000);
  // The same count over the whole page means that no pixel of this colour lies outside the box.
  EXPECT_EQ(CountColour(screen(), {0, 0, 639, 479}, 13), inside);
}

TEST_F(FigureTest, PacifierHangsOnTheChestWithAYellowTeat) {
  DrawPacifier(game(), 200, 120);
  EXPECT_EQ(screen().ReadPixel(200, 298), 14);
  EXPECT_EQ(screen().ReadPixel(211, 271), 15);  // the ring
  Box b = Extent(screen());
  // The limits are rows 173 and 305; the teat at 298 lies just above the lower one.
  EXPECT_GE(b.y1, 120 + 93 - 40);
  EXPECT_LE(b.y2, 120 + 185);
}

// The coordinates are those of the page, worked out for the anchor (200, 120), and do not move
// with it.
struct HandCase {
  HandPose pose;
  Box area;                                // everything the hand draws lies inside
  std::vector<std::pair<int, int>> white;  // filled points
};

class DrawHandTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(DrawHandTest, DrawsWhiteFingersInsideItsPlace) {
  const HandCase p = GetParam();
  testing::HeadlessGame h;
  h.machine.SetScreenMode(12);
  DrawHand(h.game, 200, 120, p.pose);
  const Screen& s = h.machine.screen();
  for (auto [x, y] : p.white) EXPECT_EQ(s.ReadPixel(x, y), 15) << x << "," << y;
  Box b = Extent(s);
  // Two opposite corners are enough, as all drawn pixels lie between them. An empty page fails:
  // its box starts at (640, 480), outside the area.
  EXPECT_TRUE(p.area.Contains(b.x1, b.y1) && p.area.Contains(b.x2, b.y2))
      << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
}

// The flat hands' points mirror each other about x = 195, for example 101 and 289. The hand with
// the disc may reach 16 rows higher, to 310.
INSTANTIATE_TEST_SUITE_P(
    Poses, DrawHandTest,
    ::testing::Values(HandCase{HandPose::LeftFlat,
                               {75, 326, 150, 354},
                               {{101, 340}, {120, 340}, {139, 340}, {85, 340}}},
                      HandCase{HandPose::RightFlat,
                               {241, 326, 316, 354},
                               {{251, 340}, {270, 340}, {289, 340}, {305, 340}}},
                      HandCase{
                          HandPose::RightWithDisc, {241, 310, 312, 354}, {{251, 353}, {300, 350}}}),
    [](const auto& info) {
      switch (info.param.pose) {
        case HandPose::LeftFlat:
          return "LeftFlat";
        case HandPose::RightFlat:
          return "RightFlat";
        case HandPose::RightWithDisc:
          return "RightWithDisc";
      }
      // An enum can hold a value that no case names, so the function needs a result after the
      // switch.
      return "UnknownPose";
    });

TEST_F(FigureTest, UnknownHandPoseDrawsNothing) {
  DrawHand(game(), 200, 120, static_cast<HandPose>(2));
  // Extent starts with x2 = -1 and raises it only for a pixel that is not black, so -1 means an
  // empty page.
  EXPECT_EQ(Extent(screen()).x2, -1);
}

}  // namespace
}  // namespace pimu
