/*
 * Draws whole match scenes on a headless game and checks them by reading single pixels, counting
 * colours and comparing saved image blocks. Draw passes a Variants copy to DrawMatchScene and
 * hands back what that call left in it, so a test sees both the looks used and the picture. Zeros
 * in Variants ask for random looks, while nonzero values fix them. The later tests watch the
 * display while the scene is being drawn, check the blocks saved in the game's scene images, and
 * draw the table by itself.
 */
#include "drawing/match_scene.h"

#include <gtest/gtest.h>

#include "drawing/figure.h"
#include "tests/drawing/drawing_fixture.h"

namespace pimu {
namespace {

using testing::Box;
using testing::CountColour;
using testing::DrawingTest;
using testing::HeadlessGame;

struct Variants {
  i16 collar = 0, shirt = 0, headgear = 0;
};

struct Scene {
  Variants used;
  i16 x = 0, y = 0, faceColour = 0;
};

// DrawMatchScene writes through its arguments, so it works on the copy in s and the caller's
// Variants stay as they were.
Scene Draw(Game& game, Variants v) {
  Scene s;
  s.used = v;
  DrawMatchScene(game, s.used.collar, s.used.shirt, s.used.headgear, s.x, s.y, s.faceColour);
  return s;
}

// The white ring of the pacifier (no shirt is white).
bool PacifierShown(const Screen& s) {
  // Shirts run from 9 to 14, so 15 at this point cannot come from the shirt.
  return s.ReadPixel(211, 271) == 15;
}

class MatchSceneTest : public DrawingTest {};

TEST_F(MatchSceneTest, RandomLooksAreWrittenBackAndKeptForTheNextCall) {
  Scene first = Draw(game(), {});
  EXPECT_GE(first.used.collar, 10);
  EXPECT_LE(first.used.collar, 15);
  EXPECT_GE(first.used.shirt, 9);
  EXPECT_LE(first.used.shirt, 14);
  EXPECT_NE(first.used.shirt, first.used.collar);
  EXPECT_GE(first.used.headgear, 0);
  EXPECT_LE(first.used.headgear, 5);
  EXPECT_EQ(first.x, 200);
  EXPECT_EQ(first.y, 120);
  EXPECT_EQ(first.faceColour, 15);
  EXPECT_EQ(screen().ReadPixel(200, 230), first.used.collar);
  EXPECT_EQ(screen().ReadPixel(200, 320), first.used.shirt);
  Scene second = Draw(game(), first.used);
  // Headgear 0 is also the request for a random one, so a first result of 0 is chosen anew in the
  // second call and need not match.
  if (first.used.headgear != 0) {
    EXPECT_EQ(second.used.headgear, first.used.headgear);
  }
  EXPECT_EQ(second.used.collar, first.used.collar);
  EXPECT_EQ(second.used.shirt, first.used.shirt);
}

TEST(MatchSceneLooks, RandomChoicesCoverTheirRanges) {
  int collarLow = 99, collarHigh = 0, hatLow = 99, hatHigh = -1;
  // Each seed gets a fresh game, and both ends of each range must turn up within the 60 seeds; the
  // starting lows and highs lie outside the ranges, so they cannot satisfy the checks by
  // themselves.
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    HeadlessGame h(testing::Seeded(seed));
    h.machine.SetScreenMode(12);
    Scene s = Draw(h.game, {});
    collarLow = std::min<int>(collarLow, s.used.collar);
    collarHigh = std::max<int>(collarHigh, s.used.collar);
    hatLow = std::min<int>(hatLow, s.used.headgear);
    hatHigh = std::max<int>(hatHigh, s.used.headgear);
  }
  EXPECT_EQ(collarLow, 10);
  EXPECT_EQ(collarHigh, 15);
  EXPECT_EQ(hatLow, 0);
  EXPECT_EQ(hatHigh, 5);
}

struct CollarCase {
  i16 collar, shirt;
  // The shirt expected back: 12 on collar 12 becomes 11, while 12 on collar 11 stays 12.
  i16 shirtUsed;
};

class CollarRule : public DrawingTest, public ::testing::WithParamInterface<CollarCase> {};

TEST_P(CollarRule, AShirtLikeTheCollarIsDrawnOneDarker) {
  const CollarCase c = GetParam();
  // A nonzero headgear keeps the hat from being chosen at random, and number 4 brings no pacifier.
  Scene s = Draw(game(), {c.collar, c.shirt, 4});
  EXPECT_EQ(s.used.shirt, c.shirtUsed);
  EXPECT_EQ(screen().ReadPixel(200, 230), c.collar);
  EXPECT_EQ(screen().ReadPixel(200, 320), c.shirtUsed);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CollarRule,
                         ::testing::Values(CollarCase{12, 12, 11}, CollarCase{10, 10, 9},
                                           CollarCase{14, 14, 13}, CollarCase{15, 14, 14},
                                           CollarCase{11, 12, 12}),
                         [](const auto& info) {
                           return "Collar" + std::to_string(info.param.collar) + "Shirt" +
                                  std::to_string(info.param.shirt);
                         });

struct PacifierCase {
  i16 collar, shirt, headgear;
  bool shown;
};

class PacifierRule : public DrawingTest, public ::testing::WithParamInterface<PacifierCase> {};

TEST_P(PacifierRule, OnlyWithBeretOrRedCurlsOnALightRedOrMagentaShirt) {
  const PacifierCase c = GetParam();
  Draw(game(), {c.collar, c.shirt, c.headgear});
  EXPECT_EQ(PacifierShown(screen()), c.shown);
}

// Collar and shirt both 14 give shirt 13, which gets the pacifier; both 12 give shirt 11, which
// does not.
INSTANTIATE_TEST_SUITE_P(
    Looks, PacifierRule,
    ::testing::Values(PacifierCase{15, 12, 1, true}, PacifierCase{15, 13, 1, true},
                      PacifierCase{15, 11, 1, false}, PacifierCase{15, 14, 1, false},
                      PacifierCase{15, 12, 2, false}, PacifierCase{15, 13, 3, false},
                      PacifierCase{15, 12, 4, false},
                      // The shirt is compared after the collar rule has darkened it.
                      PacifierCase{14, 14, 1, true}, PacifierCase{12, 12, 1, false}),
    [](const auto& info) {
      return "Collar" + std::to_string(info.param.collar) + "Shirt" +
             std::to_string(info.param.shirt) + "Headgear" + std::to_string(info.param.headgear);
    });

TEST(MatchSceneBeret, ABeretDrawnAtRandomComesBackAsZeroAndGetsThePacifier) {
  bool found = false;
  for (std::uint64_t seed = 1; seed <= 200 && !found; ++seed) {
    HeadlessGame h(testing::Seeded(seed));
    h.machine.SetScreenMode(12);
    // Shirt 12 under collar 15 is not darkened, so only the headgear decides about the pacifier
    // here.
    Scene s = Draw(h.game, {15, 12, 0});
    // Seeds that pick another headgear prove nothing here and are passed over; the search ends at
    // the first 0.
    if (s.used.headgear != 0) continue;
    found = true;
    EXPECT_EQ(h.machine.screen().ReadPixel(200, 120 - 62), 5);  // the beret's band
    EXPECT_TRUE(PacifierShown(h.machine.screen()));
  }
  // Without this the test would pass even if no seed had given headgear 0.
  EXPECT_TRUE(found);
}

// Watches the presented picture every time virtual time moves on.
class DisplayWatch : public Backend {
 public:
  void OnTime(MachineFeed& m) override {
    const Screen& s = m.screen();
    // The topmost wall line crosses this point, so until it turns blue the new scene has not begun
    // and neither counter moves.
    bool wallStarted = s.ReadPixel(4, 7) == 1;
    // Samples from separate parts of the scene stand for the whole; one missing part is enough to
    // make it unfinished.
    bool complete = s.ReadPixel(200, 118) == 7 && s.ReadPixel(100, 470) == 3 && PacifierShown(s) &&
                    CountColour(s, {320, 250, 540, 470}, 14) > 0;
    if (wallStarted && !s.DisplayEnabled()) ++blankedWhileDrawing;
    if (wallStarted && s.DisplayEnabled() && !complete) ++shownUnfinished;
  }
  int blankedWhileDrawing = 0;
  int shownUnfinished = 0;
};

TEST_F(MatchSceneTest, NothingIsShownBeforeThePictureIsComplete) {
  DisplayWatch watch;
  h.machine.SetBackend(&watch);
  // Headgear 1 with shirt 12 is needed because the watch counts a picture without the pacifier as
  // unfinished.
  Draw(game(), {11, 12, 1});
  // The watch is a local object and the machine outlives it, so it must be detached before the
  // test returns.
  h.machine.SetBackend(nullptr);
  // Shows that the watch was called during the drawing; otherwise a count of zero unfinished
  // pictures would mean nothing.
  EXPECT_GT(watch.blankedWhileDrawing, 0);
  EXPECT_EQ(watch.shownUnfinished, 0);
  EXPECT_TRUE(screen().DisplayEnabled());
}

TEST_F(MatchSceneTest, SavesTheSixBlocksTheAnimationsPutBack) {
  Draw(game(), {11, 12, 4});
  const SceneImages& im = game().scene;
  struct Expected {
    const ImageBlock& block;
    Box area;
  };
  for (const Expected& e : {Expected{im.BubbleAreaImage, {330, 90, 630, 200}},
                            Expected{im.EmptyBoardImage, {335, 265, 525, 455}},
                            Expected{im.MonkeyStackImage, {200, 347, 240, 420}},
                            Expected{im.ChildStackImage, {570, 379, 610, 469}}}) {
    // Box corners are inclusive: 330 to 630 makes a block 301 wide.
    EXPECT_EQ(e.block.width, e.area.x2 - e.area.x1 + 1);
    EXPECT_EQ(e.block.height, e.area.y2 - e.area.y1 + 1);
    // Taken from the finished scene.
    EXPECT_EQ(e.block.pixels,
              screen().SaveImage(e.area.x1, e.area.y1, e.area.x2, e.area.y2).pixels);
  }
  // The bare places behind the stacks are plain table.
  for (const ImageBlock* bare : {&im.MonkeyStackBackground, &im.ChildStackBackground}) {
    // An empty block would slip through the pixel loop unchecked.
    ASSERT_FALSE(bare->Empty());
    for (std::uint8_t p : bare->pixels) ASSERT_EQ(p, 3);
  }
  // The image with the stack must differ from the bare place, or putting one over the other would
  // change nothing.
  EXPECT_NE(im.MonkeyStackImage.pixels, im.MonkeyStackBackground.pixels);
  EXPECT_NE(im.ChildStackImage.pixels, im.ChildStackBackground.pixels);
  // The bubble area holds the wall only: blue lines on black.
  std::vector<int> seen(16, 0);
  for (std::uint8_t p : im.BubbleAreaImage.pixels) ++seen[p];
  EXPECT_GT(seen[1], 0);
  // The two counts add up to the whole block only if no other colour occurs in it.
  EXPECT_EQ(seen[0] + seen[1], static_cast<int>(im.BubbleAreaImage.pixels.size()));
}

TEST_F(MatchSceneTest, WallLinesRunThroughTheTwentyOneRowsAboveTheTable) {
  Draw(game(), {11, 12, 4});
  for (int row = 1; row <= 21; ++row) {
    // Text rows are 16 pixels high with the line at offset 7, so row 1 is tested at y 7 and row 21
    // at y 327.
    EXPECT_EQ(screen().ReadPixel(630, 16 * (row - 1) + 7), 1) << row;
    EXPECT_EQ(screen().CharAt(row, 80), 0xC4) << row;
  }
  // Row 21 ends at y 335 and the table's edge is at 340; the strip between them must hold no wall
  // blue.
  EXPECT_EQ(CountColour(screen(), {0, 336, 639, 339}, 1), 0);
}

TEST_F(MatchSceneTest, TableFillsBelowItsTopEdgeBetweenTheSlantedSides) {
  // Drawn without the scene, so points outside the table stay black instead of showing wall.
  DrawTable(game(), 120);
  struct Point {
    int x, y, colour;
  };
  // The edge is pinned from above, on and below it at y 339, 340 and 341. The sides widen
  // downwards: x 5 is still outside at y 345, but x 0 is inside at y 400.
  for (Point p : {Point{320, 339, 0}, Point{320, 340, 8}, Point{320, 341, 3}, Point{0, 479, 3},
                  Point{639, 479, 3}, Point{0, 400, 3}, Point{5, 345, 0}, Point{630, 345, 0},
                  Point{17, 341, 0}, Point{623, 341, 0}}) {
    EXPECT_EQ(screen().ReadPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace pimu
