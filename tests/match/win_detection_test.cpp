// The column check and the four-in-a-row test with the marking of the winning discs.
#include "match/win_detection.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/board_picture.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::BoardFrom;
using testing::BoardPicture;
using testing::PictureOf;

// Row 1 is the top line of the picture, and columns count from 1 at the left. Column 1 is filled
// up to row 1 and must be refused. Column 6 holds five discs with just its top cell free and must
// still be open, so a check that looked at row 2 instead would fail here.
TEST(ColumnCheck, RefusesAColumnOnlyWhenItsTopCellIsTaken) {
  Board board = BoardFrom({
      "M.....",
      "C....C",
      "M..C.C",
      "C..M.M",
      "M..C.C",
      "C.MM.M",
  });
  // The vector counts from 0 and the columns from 1, so column 1 is answered by open[0].
  const std::vector<bool> open{false, true, true, true, true, true};
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(ColumnOpen(board, c), open[c - 1]) << "column " << c;
}

// A board after a move and what FindFour must answer for it. The new disc already stands in the
// picture, as the test places nothing itself. Its cell is written column first: {4, 3} is column
// 4, row 3.
struct FourCase {
  const char* name;
  BoardPicture picture;
  Cell newDisc;
  i16 player;
  // A single code even where two lines are complete: a diagonal or a row takes precedence over a
  // column. With a diagonal the column's discs are still marked, with a row they are not.
  LineCode code;
  // Compared with its order and repeats. A row runs from left to right, a column from the new disc
  // down, a rising diagonal up from its lower left end and a falling one up from its lower right
  // end. If a column and a diagonal are both complete, the column comes first and the new disc is
  // listed twice.
  std::vector<Cell> marked;
};

class FindFourTest : public ::testing::TestWithParam<FourCase> {};

TEST_P(FindFourTest, FindsTheLineAndTheCellsToMark) {
  const FourCase& c = GetParam();
  Board board = BoardFrom(c.picture);
  FourFound found = FindFour(board, c.newDisc.column, c.newDisc.row, c.player);
  EXPECT_EQ(found.code, c.code) << PictureOf(board);
  EXPECT_EQ(found.marked, c.marked) << PictureOf(board);
}

// The lambda turns each case's name into part of the test's name, so names must be unique and hold
// no spaces or punctuation. In the case with five in a row, M fills columns 1 to 5 and the new
// disc lies in column 3; the four marked start at column 1, so column 5 stays unmarked.
INSTANTIATE_TEST_SUITE_P(
    Lines, FindFourTest,
    ::testing::Values(FourCase{"ColumnAndRisingDiagonalBothMarked",
                               {"......", "......", "...C..", "..CC..", ".CMC..", "CMMC.."},
                               {4, 3},
                               PlayerChild,
                               LineCode::RisingDiagonal,
                               {{4, 3}, {4, 4}, {4, 5}, {4, 6}, {1, 6}, {2, 5}, {3, 4}, {4, 3}}},
                      FourCase{"ColumnAndFallingDiagonalBothMarked",
                               {"......", "......", "..C...", "..CC..", "..CMC.", "..CMMC"},
                               {3, 3},
                               PlayerChild,
                               LineCode::FallingDiagonal,
                               {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {6, 6}, {5, 5}, {4, 4}, {3, 3}}},
                      FourCase{"RowWithColumnOnlyTheRow",
                               {"......", "......", "CCCC..", "MMMC..", "MMMC..", "CCMC.."},
                               {4, 3},
                               PlayerChild,
                               LineCode::Row,
                               {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
                      FourCase{"FiveInARowTheFourLeftmost",
                               {"......", "......", "......", "......", "CCCC..", "MMMMMC"},
                               {3, 6},
                               PlayerMonkey,
                               LineCode::Row,
                               {{1, 6}, {2, 6}, {3, 6}, {4, 6}}},
                      FourCase{"ColumnAloneBelowTheTop",
                               {"......", ".M....", ".M....", ".M....", ".M....", ".C...."},
                               {2, 2},
                               PlayerMonkey,
                               LineCode::Column,
                               {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
                      FourCase{"RisingDiagonalFromItsTopEnd",
                               {"......", "......", "....M.", "...MC.", "..MCC.", ".MCCM."},
                               {5, 3},
                               PlayerMonkey,
                               LineCode::RisingDiagonal,
                               {{2, 6}, {3, 5}, {4, 4}, {5, 3}}},
                      FourCase{"FallingDiagonalFromItsTopEnd",
                               {"C.....", "MC....", "MMC...", "MMMC..", "CCCMM.", "MMMCC."},
                               {1, 1},
                               PlayerChild,
                               LineCode::FallingDiagonal,
                               {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
                      // Each scan reaches the board's edge: column 6, row 1.
                      FourCase{"RowAtTheRightEdge",
                               {"......", "......", "......", "......", "......", "C.MMMM"},
                               {6, 6},
                               PlayerMonkey,
                               LineCode::Row,
                               {{3, 6}, {4, 6}, {5, 6}, {6, 6}}},
                      FourCase{"ColumnUpToTheTopRow",
                               {".M....", ".M....", ".M....", ".M....", ".C....", ".C...."},
                               {2, 1},
                               PlayerMonkey,
                               LineCode::Column,
                               {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
                      FourCase{"RisingDiagonalUpToTheTopRow",
                               {".....M", "....MC", "...MCC", "..MCCM", "..CMMC", "..MCCM"},
                               {6, 1},
                               PlayerMonkey,
                               LineCode::RisingDiagonal,
                               {{3, 4}, {4, 3}, {5, 2}, {6, 1}}},
                      FourCase{"ThreeIsNoFour",
                               {"......", "......", "......", "M.....", "MCC...", "MCC..."},
                               {1, 4},
                               PlayerMonkey,
                               LineCode::None,
                               {}}),
    [](const auto& info) { return info.param.name; });

// The longest runs on this board are two in rows and columns and three on diagonals, so a scan
// that accepts three would be caught.
TEST(FindFour, FullBoardWithoutAFourHasNoWinner) {
  Board board = BoardFrom({"MMCCMM", "MMCCMM", "CCMMCC", "MMCCMM", "CCMMCC", "CCMMCC"});
  for (int c = 1; c <= 6; ++c) {
    for (int r = 1; r <= 6; ++r) {
      // Each cell is asked about as if its disc had just been dropped, with the cell's own value
      // as the player, so both sides are tested.
      EXPECT_EQ(FindFour(board, c, r, board.at(c, r)).code, LineCode::None) << c << "," << r;
    }
  }
}

TEST(FindFourInRow, DotsTheWinningDiscsAndTracesTheWin) {
  testing::HeadlessGame h;
  h.machine.SetScreenMode(12);
  h.game.board = BoardFrom({"......", "......", "...C..", "..CC..", ".CMC..", "CMMC.."});
  EXPECT_EQ(FindFourInRow(h.game, 4, 3, PlayerChild), LineCode::RisingDiagonal);
  // Seven cells for eight marks: {4, 3} belongs to both lines and is dotted twice in the same
  // place.
  for (Cell cell : std::vector<Cell>{{4, 3}, {4, 4}, {4, 5}, {4, 6}, {1, 6}, {2, 5}, {3, 4}}) {
    int x = CellX(cell.column);
    int y = CellY(cell.row);
    EXPECT_EQ(h.game.screen.ReadPixel(x, y), 13) << cell.column << "," << cell.row;
    EXPECT_EQ(h.game.screen.ReadPixel(x + 8, y), 13);
    // The board is set in the record without drawing its discs, so the screen around a dot is
    // still black. Colour at 8 pixels and none at 9 fixes the dot's reach to the right.
    EXPECT_EQ(h.game.screen.ReadPixel(x + 9, y), 0);
  }
  // The monkey's disc below the diagonal is no part of the four.
  EXPECT_EQ(h.game.screen.ReadPixel(CellX(3), CellY(5)), 0);
  // The whole list is compared, so two completed lines must still give one win event.
  EXPECT_EQ(testing::TraceEvents(h.machine.TraceLines(), "win"),
            std::vector<std::string>{"win 2 3"});
}

TEST(FindFourInRow, LeavesTheScreenAndTraceAloneWithoutAFour) {
  testing::HeadlessGame h;
  h.machine.SetScreenMode(12);
  h.game.board = BoardFrom({"......", "......", "......", "M.....", "MCC...", "MCC..."});
  EXPECT_EQ(FindFourInRow(h.game, 1, 4, PlayerMonkey), LineCode::None);
  EXPECT_EQ(h.game.screen.ReadPixel(CellX(1), CellY(4)), 0);
  EXPECT_TRUE(testing::TraceEvents(h.machine.TraceLines(), "win").empty());
}

}  // namespace
}  // namespace pimu
