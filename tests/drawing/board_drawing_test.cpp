// The board picture, its emptying rattle, the disc stacks and the throw, checked by known pixels.
#include "drawing/board_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/headless_game.h"

namespace pimu {
namespace {

constexpr int kWall = 1;   // what shows through the holes in these tests
constexpr int kTable = 3;  // the cyan table under the stacks

// The page starts in the wall colour, so a hole can be told from the face around it by reading
// kWall.
class BoardPictureTest : public ::testing::Test {
 protected:
  BoardPictureTest() {
    h.machine.SetScreenMode(12);
    Paint(kWall);
  }
  // The whole screen in one colour.
  void Paint(int colour) {
    // The fill starts in one corner and has to reach the whole page, so earlier drawings that
    // could stop it are cleared first.
    screen().ClearScreen();
    screen().FloodFill(0, 0, colour);
  }
  Screen& screen() { return h.game.screen; }
  bool SameAs(const ImageBlock& before) {
    return screen().SaveImage(0, 0, 639, 479).pixels == before.pixels;
  }
  testing::HeadlessGame h;
};

TEST_F(BoardPictureTest, YellowFaceWithThirtySixHolesMagentaFrameAndPosts) {
  for (int y : {230, 250}) {
    SCOPED_TRACE(y);
    const int x = 320;
    // The two boards overlap; without repainting, the top of the board at 230 would still show
    // above the one at 250.
    Paint(kWall);
    DrawBoard(h.game, x, y);
    for (int i = 1; i <= 6; ++i) {
      for (int j = 1; j <= 6; ++j) {
        // Hole centres are 32 apart: with x = 320 they run from 350 (i = 1) to 510 (i = 6). The
        // ring is read 14 to the right of the centre, the face 16 right and 16 down, halfway to
        // the next hole diagonally.
        const int cx = x + 32 * i - 2;
        const int cy = y + 32 * j - 2;
        EXPECT_EQ(screen().ReadPixel(cx, cy), kWall) << "hole " << i << "," << j;
        EXPECT_EQ(screen().ReadPixel(cx + 14, cy), 5);
        EXPECT_EQ(screen().ReadPixel(cx + 16, cy + 16), 14) << "face beside hole " << i << "," << j;
      }
    }
    EXPECT_EQ(screen().ReadPixel(x + 12, y + 12), 14);
    EXPECT_EQ(screen().ReadPixel(x + 110, y + 10), 5);   // the frame's top edge
    EXPECT_EQ(screen().ReadPixel(x + 110, y + 210), 5);  // and its bottom edge
    EXPECT_EQ(screen().ReadPixel(x + 110, y + 211), kWall);
    for (int postX : {x, x + 210}) {
      EXPECT_EQ(screen().ReadPixel(postX, y + 100), 8);
      EXPECT_EQ(screen().ReadPixel(postX + 5, y + 100), 7);
      EXPECT_EQ(screen().ReadPixel(postX + 10, y + 220), 8);
    }
    // The wins panel comes with the board.
    EXPECT_EQ(screen().ReadPixel(35, 395), 15);
    EXPECT_EQ(screen().ReadPixel(37, 443), 7);
  }
  EXPECT_EQ(testing::TraceEvents(h.machine.TraceLines(), "score"),
            (std::vector<std::string>{"score 0 0", "score 0 0"}));
}

TEST_F(BoardPictureTest, EmptyingPutsBackTheEmptyBoardWithARattle) {
  DrawBoard(h.game, 320, 250);
  const ImageBlock empty = screen().SaveImage(0, 0, 639, 479);
  // Taken before any disc is drawn, because this is the picture the emptying puts back. It holds
  // all rings: the outer hole centres 350 and 510 with 14 either side need x 336 to 524, and it
  // spans 335 to 525.
  h.game.scene.EmptyBoardImage = screen().SaveImage(335, 265, 525, 455);
  h.game.board.at(2, 6) = PlayerChild;
  DropDisc(h.game, 5, PlayerMonkey);
  const Board withDiscs = h.game.board;
  // Counted after the drop, whose own falling tones would otherwise be taken for rattle.
  const std::size_t tonesBefore = FeedOf(h.machine).sound().Timeline().Tones().size();

  EmptyBoardWithRattle(h.game, 320, 250);

  EXPECT_TRUE(SameAs(empty));
  EXPECT_EQ(h.game.board, withDiscs);
  // Twenty rising rattle tones, each followed now and then by a high click.
  std::vector<double> low;
  const std::vector<ToneEvent> tones = FeedOf(h.machine).sound().Timeline().Tones();
  for (std::size_t t = tonesBefore; t < tones.size(); ++t) {
    if (tones[t].hertz < 2000) {
      low.push_back(tones[t].hertz);
    } else {
      // low.size() is the number of the latest low tone, so a click after the third one (245 Hz)
      // has to be 15 * 3 + 2000 = 2045 Hz.
      EXPECT_EQ(tones[t].hertz, 15 * static_cast<double>(low.size()) + 2000);
    }
  }
  std::vector<double> expectedLow;
  for (int i = 1; i <= 20; ++i) expectedLow.push_back(15 * i + 200);
  EXPECT_EQ(low, expectedLow);
}

struct StackCase {
  const char* name;
  StackStep mode;
  int baseX;
  // The two lie 17 disc heights apart: 406 - 355 = 17 * 3 for the monkey, 457 - 389 = 17 * 4 for
  // the child.
  int top18, top1;  // top face centre y for 18 discs and for one
  int face, ring, innerRadius, edge;
};

class StackTest : public BoardPictureTest, public ::testing::WithParamInterface<StackCase> {
 protected:
  // Runs after the base constructor and so replaces its wall colour.
  StackTest() { Paint(kTable); }
};

TEST_P(StackTest, EighteenAndOneDiscs) {
  const StackCase& c = GetParam();
  for (int n : {18, 1}) {
    SCOPED_TRACE(n);
    Paint(kTable);
    DrawDiscStacks(h.game, c.mode, n);
    const int top = n == 18 ? c.top18 : c.top1;
    EXPECT_EQ(screen().ReadPixel(c.baseX, top), c.face);
    EXPECT_EQ(screen().ReadPixel(c.baseX + c.innerRadius, top), c.ring);
    // The top face's near edge is dark; the rim below it shows the disc's edge colour.
    EXPECT_EQ(screen().ReadPixel(c.baseX, top + 8), 8);
    EXPECT_EQ(screen().ReadPixel(c.baseX, top + 9), c.edge);
    // The bottom disc's dark lower line lies on the table at the same place for any height.
    const int bottomRim = c.top1 + (c.mode == StackStep::Monkey ? 3 : 4) + 8;
    // The monkey's rim is at 406 + 3 + 8 = 417, the child's at 457 + 4 + 8 = 469; stacks grow
    // upwards from there.
    EXPECT_EQ(screen().ReadPixel(c.baseX, bottomRim), 8);
    EXPECT_EQ(screen().ReadPixel(c.baseX, bottomRim + 1), kTable);
    EXPECT_EQ(screen().ReadPixel(c.baseX, top - 9), kTable);
  }
}

TEST_P(StackTest, ShrinkingByOneLeavesNoTraceOfTheOldTop) {
  const StackCase& c = GetParam();
  for (int n : {17, 4, 1}) {
    SCOPED_TRACE(n);
    Paint(kTable);
    DrawDiscStacks(h.game, c.mode, n);
    const ImageBlock fresh = screen().SaveImage(0, 0, 639, 479);
    Paint(kTable);
    DrawDiscStacks(h.game, c.mode, n + 1);
    // No repaint before this call: DrawDiscStacks itself has to remove the extra disc.
    DrawDiscStacks(h.game, c.mode, n);
    EXPECT_TRUE(SameAs(fresh));
  }
}

TEST_P(StackTest, NoDiscsPutsBackTheBareTable) {
  const StackCase& c = GetParam();
  const bool monkey = c.mode == StackStep::Monkey;
  const int placeX = monkey ? 200 : 570;
  const int placeY = monkey ? 347 : 379;
  ImageBlock& bare =
      monkey ? h.game.scene.MonkeyStackBackground : h.game.scene.ChildStackBackground;
  // Saved into the scene through the reference while the table is still bare, as a count of zero
  // or less puts this back. The monkey's full stack fits in rows 347 to 420: its top face begins
  // at 355 - 8 = 347 and its rim is at 417.
  bare = screen().SaveImage(placeX, placeY, placeX + 40, placeY + (monkey ? 73 : 90));
  const ImageBlock table = screen().SaveImage(0, 0, 639, 479);
  for (int n : {0, -3}) {
    DrawDiscStacks(h.game, c.mode, 5);
    // Without this check a routine that draws nothing at all would pass.
    EXPECT_FALSE(SameAs(table));
    DrawDiscStacks(h.game, c.mode, n);
    EXPECT_TRUE(SameAs(table)) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, StackTest,
    ::testing::Values(StackCase{"Monkey", StackStep::Monkey, 220, 355, 406, 12, 6, 12, 6},
                      StackCase{"Child", StackStep::Child, 590, 389, 457, 11, 1, 13, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(BoardPictureTest, FullStacksArePutBackFromTheirPictures) {
  Paint(kTable);
  // Each picture copies what the page shows at that moment, so the bare places are saved before
  // the stacks are drawn and the full stacks before they are taken away.
  h.game.scene.MonkeyStackBackground = screen().SaveImage(200, 347, 240, 420);
  h.game.scene.ChildStackBackground = screen().SaveImage(570, 379, 610, 469);
  DrawDiscStacks(h.game, StackStep::Monkey, 18);
  DrawDiscStacks(h.game, StackStep::Child, 18);
  h.game.scene.MonkeyStackImage = screen().SaveImage(200, 347, 240, 420);
  h.game.scene.ChildStackImage = screen().SaveImage(570, 379, 610, 469);
  const ImageBlock full = screen().SaveImage(0, 0, 639, 479);
  DrawDiscStacks(h.game, StackStep::Monkey, 0);
  DrawDiscStacks(h.game, StackStep::Child, 0);
  // The count is 0 here too, yet both stacks come back with 18 discs: in this mode it does not
  // give their height.
  DrawDiscStacks(h.game, StackStep::BothFull, 0);
  EXPECT_TRUE(SameAs(full));
}

TEST_F(BoardPictureTest, TheThrowLeavesTheScreenAsItWas) {
  DrawBoard(h.game, 320, 250);
  const ImageBlock before = screen().SaveImage(0, 0, 639, 479);
  for (int column = 1; column <= 6; ++column) {
    // In this mode the last argument is the column, not a number of discs.
    DrawDiscStacks(h.game, StackStep::Throw, column);
    EXPECT_TRUE(SameAs(before)) << column;
    // The last frame hangs just above the column, where the falling disc takes over.
    const int x = 30 * column + 323;
    // The screen is back as it was, so the backdrop saved for the last frame must equal what the
    // same 37 x 37 square shows now. For column 3, x is 413 and the square runs from 395 to 431.
    EXPECT_EQ(h.game.scene.DiscBackdrop.pixels,
              screen().SaveImage(x - 18, 224, x + 18, 260).pixels);
  }
}

TEST_F(BoardPictureTest, OtherModesDrawNothing) {
  const ImageBlock before = screen().SaveImage(0, 0, 639, 479);
  for (int mode : {-1, 4, 7}) DrawDiscStacks(h.game, static_cast<StackStep>(mode), 3);
  EXPECT_TRUE(SameAs(before));
}

}  // namespace
}  // namespace pimu
