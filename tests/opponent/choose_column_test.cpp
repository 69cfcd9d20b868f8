// The monkey's move choice on small boards: forced moves, ratings, table choice, random pick.
#include "opponent/choose_column.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "opponent/move_choice.h"
#include "tests/support/board_picture.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::BoardFrom;
using testing::BoardPicture;
using testing::PictureOf;

// Random numbers from a list, the last one repeated; counts how many were asked for.
struct ScriptedRandom {
  std::vector<double> values;
  int calls = 0;
  double operator()() {
    // The index stops at the last entry: with {0.0, 0.2} the draws give 0.0, 0.2, 0.2 and so on.
    // The list must not be empty, or size() - 1 wraps around and the index runs past the end.
    double v = values[std::min<std::size_t>(calls, values.size() - 1)];
    ++calls;
    return v;
  }
};

// A random value that the pick turns into the column.
constexpr double ValueFor(int column) {
  // Inverse of the pick's scaling, which stretches the draw over a width of 5, rounds it and adds
  // 1. ValueFor(3) is 0.4, which becomes 2 and then column 3. The scaled value is a whole number,
  // half a step from the rounding borders, so small floating-point errors do no harm.
  return (column - 1) / 5.0;
}

// --- Forced moves and whole choices on boards.

struct ChoiceCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  // Six strings, top row first and column 1 at the left; M is a disc of the monkey, C one of the
  // child and a dot an empty cell.
  BoardPicture picture;
  ColumnChoice expected;
};

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Runs the whole decision, so a case also fixes the order of the rules: a board may offer several
// moves, and only the one from the earliest rule passes.
TEST_P(ChoiceTest, ChoosesTheColumnForTheReason) {
  const ChoiceCase& c = GetParam();
  const Board board = BoardFrom(c.picture);
  // The fixed draw keeps the call repeatable; no case here expects RandomPick, so its value must
  // not affect the result.
  ScriptedRandom random{{0.5}};
  EXPECT_EQ(DecideColumn(board, std::ref(random)), c.expected) << PictureOf(board);
}

// Wins come before blocks, and are looked for in rows, then columns, then falling, then rising
// diagonals. Within rows the start column of the window counts first: C.MMM. lacks one disc in
// columns 2 to 5 and one in 3 to 6, and the earlier start gives column 2. An open two needs five
// cells reading .CC.., .C.C. or ..CC., and the answer is the empty cell just left of the first
// child disc.
INSTANTIATE_TEST_SUITE_P(
    Boards, ChoiceTest,
    ::testing::Values(ChoiceCase{"WinBeforeBlock",
                                 {"......", "......", "......", ".....C", ".....C", "MMM..C"},
                                 {4, MoveReason::OwnFourInRow}},
                      ChoiceCase{"BlockAThree",
                                 {"......", "......", "......", ".....C", ".....C", "MM...C"},
                                 {6, MoveReason::BlockThree}},
                      ChoiceCase{"RowBeforeColumn",
                                 {"......", "......", "......", "M.....", "M.....", "MCMMM."},
                                 {6, MoveReason::OwnFourInRow}},
                      ChoiceCase{"StartColumnBeforeLaterStart",
                                 {"......", "......", "......", "......", "......", "C.MMM."},
                                 {2, MoveReason::OwnFourInRow}},
                      ChoiceCase{"UpperRowBeforeLowerInOneStartColumn",
                                 {"......", "......", "MM.M..", "CCMC..", "CMCC..", "MMM..."},
                                 {3, MoveReason::OwnFourInRow}},
                      ChoiceCase{"ColumnBeforeFallingDiagonal",
                                 {"......", "......", "......", "CM...M", "CCM..M", "CCCM.M"},
                                 {6, MoveReason::OwnFourInColumn}},
                      ChoiceCase{"FallingBeforeRisingDiagonal",
                                 {"......", "......", "......", "CM..MC", "CCMMCC", "CCMMCC"},
                                 {1, MoveReason::OwnFourOnFallingDiagonal}},
                      ChoiceCase{"RisingDiagonal",
                                 {"......", "......", "......", "C...MC", "CCMMCC", "CCMMCC"},
                                 {6, MoveReason::OwnFourOnRisingDiagonal}},
                      // Start column 1 is tried on every row before start column 2.
                      ChoiceCase{"StartColumnBeforeUpperRow",
                                 {"......", "......", "......", "......", ".MM.M.", ".MMMCC"},
                                 {1, MoveReason::OwnFourInRow}},
                      ChoiceCase{"OpenTwoWithRoomToTheRight",
                                 {"......", "......", "......", "......", "......", ".CC..."},
                                 {1, MoveReason::BlockOpenTwo}},
                      ChoiceCase{"OpenTwoWithAGap",
                                 {"......", "......", "......", "......", "......", ".C.C.."},
                                 {1, MoveReason::BlockOpenTwo}},
                      ChoiceCase{"OpenTwoWithRoomToTheLeft",
                                 {"......", "......", "......", "......", "......", "..CC.."},
                                 {2, MoveReason::BlockOpenTwo}},
                      ChoiceCase{"OpenTwoFromTheSecondStartColumn",
                                 {"......", "......", "......", "......", "......", "M..CC."},
                                 {3, MoveReason::BlockOpenTwo}},
                      ChoiceCase{"DiagonalThreeIsRated",
                                 {"......", "......", "......", "......", ".MC...", "MCC..."},
                                 {3, MoveReason::Rated}},
                      ChoiceCase{"EdgeWindowsCountTwice",
                                 {"......", "......", "......", "......", "......", ".M...."},
                                 {1, MoveReason::Rated}}),
    [](const auto& info) { return info.param.name; });

// Threes whose empty cell hangs over an empty cell, and pairs that are not open twos: none of
// them is answered by a win, a block or an open-two block.
struct NotForcedCase {
  const char* name;
  BoardPicture picture;
};

class NotForcedTest : public ::testing::TestWithParam<NotForcedCase> {};

// Checks each board at two levels: the forced search must find nothing, and the full decision must
// then fall through to the tables or the random pick.
TEST_P(NotForcedTest, IsLeftToTheRatingsOrChance) {
  const Board board = BoardFrom(GetParam().picture);
  EXPECT_EQ(FindForcedMove(board), std::nullopt) << PictureOf(board);
  ScriptedRandom random{{0.5}};
  const MoveReason reason = DecideColumn(board, std::ref(random)).reason;
  EXPECT_TRUE(reason == MoveReason::Rated || reason == MoveReason::RandomPick)
      << static_cast<int>(reason);
}

// Each board misses a rule by one detail. In OwnRowThreeOverAHole the fourth cell is row 5 of
// column 4, but a disc dropped there would fall on to row 6. PairWithAnUnsupportedEnd shows .CC..
// in row 5, yet column 5 has nothing in row 6 to carry a disc. In PairWithTheFarEndTaken the run
// .C.C. would need column 6 empty.
INSTANTIATE_TEST_SUITE_P(
    Boards, NotForcedTest,
    ::testing::Values(NotForcedCase{"OwnRowThreeOverAHole",
                                    {"......", "......", "......", "......", "MMM...", "CCM..."}},
                      NotForcedCase{"ChildRowThreeOverAHole",
                                    {"......", "......", "......", "......", "CCC...", "MMC..."}},
                      NotForcedCase{"OwnRisingThreeOverAHole",
                                    {"......", "......", "......", "..M...", ".MC...", "MCC..."}},
                      NotForcedCase{"SpreadPair",
                                    {"......", "......", "......", "......", "......", ".C..C."}},
                      NotForcedCase{"PairWithAnUnsupportedEnd",
                                    {"......", "......", "......", "......", ".CC...", "MMMC.."}},
                      NotForcedCase{"PairWithAnUnsupportedLeftEnd",
                                    {"......", "......", "......", "......", ".CC...", ".MCCM."}},
                      NotForcedCase{"PairBesideAnOwnDisc",
                                    {"......", "......", "......", "......", "......", ".CCM.."}},
                      NotForcedCase{"PairWithTheFarEndTaken",
                                    {"......", "......", "......", "......", "......", "..C.CM"}}),
    [](const auto& info) { return info.param.name; });

// --- The rating tables.

enum class Table { Gut, SGut, Warte, Nicht };

struct RatingCase {
  const char* name;
  BoardPicture picture;
  Table table;
  // From 1 to 6; the tables have seven entries so that the column serves directly as the index.
  int column;
  i16 value;
};

class RatingTest : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingTest, RatesTheColumn) {
  const RatingCase& c = GetParam();
  const Board board = BoardFrom(c.picture);
  const RatingTables t = RateColumns(board);
  // The order must match the enumerators of Table, whose value is the index below; swapping two
  // entries would check the wrong table without a compile error.
  const std::array<i16, 7>* tables[] = {&t.Gut, &t.SGut, &t.Warte, &t.Nicht};
  EXPECT_EQ((*tables[static_cast<int>(c.table)])[c.column], c.value) << PictureOf(board);
}

// Nicht and Warte look at the cell above the landing cell. With CCC in row 5, a disc dropped into
// the empty column 4 lands in row 6 and opens row 5 for the child's four, so Nicht[4] is 1. SGut
// judges the landing cell itself: discs at column 1, row 6 and column 2, row 5 plus one dropped to
// column 3, row 4 make a rising three. The diagonal counts must be exactly three; a fourth disc on
// the line gives 0.
INSTANTIATE_TEST_SUITE_P(
    Boards, RatingTest,
    ::testing::Values(RatingCase{"NichtUnderAChildThree",
                                 {"......", "......", "......", "......", "CCC...", "MMC..."},
                                 Table::Nicht,
                                 4,
                                 1},
                      RatingCase{"WarteUnderAnOwnThree",
                                 {"......", "......", "......", "......", "MMM...", "CCM..."},
                                 Table::Warte,
                                 4,
                                 1},
                      RatingCase{"NichtForThreeChildDiscsOnADiagonal",
                                 {"......", "......", "....CM", "...CMM", "...MMM", ".C.MMM"},
                                 Table::Nicht,
                                 3,
                                 1},
                      RatingCase{"NoNichtForFourChildDiscsOnADiagonal",
                                 {"......", ".....C", "....CM", "...CMM", "...MMM", ".C.MMM"},
                                 Table::Nicht,
                                 3,
                                 0},
                      RatingCase{"NichtForThreeChildDiscsOnTheFallingDiagonal",
                                 {"......", "......", "C.....", "MC....", "CM....", "MC.C.."},
                                 Table::Nicht,
                                 3,
                                 1},
                      // The row windows only count cells within three columns of the column.
                      RatingCase{"NichtForAChildThreeInTheLastRowWindow",
                                 {"......", "......", "......", "......", "...CCC", "...MMC"},
                                 Table::Nicht,
                                 3,
                                 1},
                      RatingCase{"NoNichtForAChildThreeFourColumnsAway",
                                 {"......", "......", "......", "......", "...CCC", "...MMC"},
                                 Table::Nicht,
                                 2,
                                 0},
                      RatingCase{"SGutForAnOwnDiagonalThree",
                                 {"......", "......", "......", "......", ".MC...", "MCC..."},
                                 Table::SGut,
                                 3,
                                 1},
                      RatingCase{"NoSGutForFourOwnOnADiagonal",
                                 {"......", "......", "...M..", "...C..", ".MCC..", "MCCM.."},
                                 Table::SGut,
                                 3,
                                 0},
                      // Counted upward from the lower end: the child's disc there is passed first.
                      RatingCase{"SGutCountsUpFromTheLowerEnd",
                                 {"......", "......", "M.....", "CM....", "MC....", "CMCC.."},
                                 Table::SGut,
                                 3,
                                 1},
                      RatingCase{"NoSGutWhenAChildDiscBreaksTheCount",
                                 {"......", "......", ".....M", "....MC", "...CCM", "...MMC"},
                                 Table::SGut,
                                 3,
                                 0},
                      RatingCase{"NoSGutFromDiscsFourColumnsAway",
                                 {".....M", "....MC", "....CM", "....MC", "....CM", "....MC"},
                                 Table::SGut,
                                 1,
                                 0},
                      RatingCase{"NoGutFromDiscsFourColumnsAway",
                                 {".....M", "....MC", "....CM", "....MC", "....CM", "....MC"},
                                 Table::Gut,
                                 1,
                                 0},
                      RatingCase{"GutBothRowWindowsAtTheEdge",
                                 {"......", "......", "......", "......", "......", ".M...."},
                                 Table::Gut,
                                 1,
                                 2},
                      RatingCase{"GutOneRowWindowInside",
                                 {"......", "......", "......", "......", "......", ".M...."},
                                 Table::Gut,
                                 3,
                                 1},
                      RatingCase{"NoGutWithAChildDiscInTheWindow",
                                 {"......", "......", "......", "......", "......", ".MC..."},
                                 Table::Gut,
                                 1,
                                 0},
                      // The scan stops at the child's disc; own discs beyond it do not count.
                      RatingCase{"NoGutForOwnDiscsPastAChildDisc",
                                 {"......", "......", "......", "......", "......", "CM...."},
                                 Table::Gut,
                                 3,
                                 0},
                      RatingCase{"GutOnTheRisingDiagonal",
                                 {"......", "......", "......", "......", "...M..", "...C.."},
                                 Table::Gut,
                                 3,
                                 1}),
    [](const auto& info) { return info.param.name; });

// Having room is not enough to be rated. Column 1 is full and column 2 has only row 1 free, yet
// both must stay at zero in all four tables.
TEST(RateColumns, AColumnFullFromRowTwoDownIsNotRated) {
  // A disc in the free top cell of column 2 would line up with the monkey's disc beside it.
  const Board board = BoardFrom({"M.....", "CM....", "MC....", "CM....", "MC....", "CM...."});
  const RatingTables t = RateColumns(board);
  for (int column : {1, 2}) {
    EXPECT_EQ(t.Gut[column], 0) << column;
    EXPECT_EQ(t.SGut[column], 0) << column;
    EXPECT_EQ(t.Warte[column], 0) << column;
    EXPECT_EQ(t.Nicht[column], 0) << column;
  }
}

// The starting position gives no table a reason to prefer a column, so the choice is left to the
// random pick.
TEST(RateColumns, TheEmptyBoardRatesNothingAndForcesNothing) {
  const Board empty;
  EXPECT_EQ(FindForcedMove(empty), std::nullopt);
  const RatingTables t = RateColumns(empty);
  for (int x = 1; x <= 6; ++x) {
    // The OR is 0 only if all four entries are 0, so one check covers the four tables.
    EXPECT_EQ(t.Gut[x] | t.SGut[x] | t.Warte[x] | t.Nicht[x], 0) << x;
  }
}

// --- Choosing from the tables.

struct TableCase {
  const char* name;
  RatingTables tables;
  i16 column;
};

class TableChoiceTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableChoiceTest, PicksTheColumn) {
  EXPECT_EQ(ChooseFromTables(GetParam().tables), GetParam().column);
}

// Takes six ratings per table, for columns 1 to 6 in order, and shifts them up by one index. A
// table left out or given as {} is all zero.
RatingTables Tables(std::array<i16, 6> gut, std::array<i16, 6> sgut = {},
                    std::array<i16, 6> warte = {}, std::array<i16, 6> nicht = {}) {
  RatingTables t;
  for (int x = 1; x <= 6; ++x) {
    t.Gut[x] = gut[x - 1];
    t.SGut[x] = sgut[x - 1];
    t.Warte[x] = warte[x - 1];
    t.Nicht[x] = nicht[x - 1];
  }
  return t;
}

// SGut comes before Gut: an SGut of 1 in column 2 beats a Gut of 4 in column 4. Gut compares the
// values first and then settles ties by column: 5 is preferred to 2, and with all six equal the
// choice is 4. Nicht or Warte takes a column out: with Gut 1, 0, 0, 3, 2, 0, Nicht on column 4 and
// Warte on column 5, column 1 remains. The result 0 means no column.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableChoiceTest,
    ::testing::Values(
        TableCase{"NothingRated", Tables({0, 0, 0, 0, 0, 0}), 0},
        TableCase{"TieOfTwoAndFiveGoesToFive", Tables({0, 2, 0, 0, 2, 0}), 5},
        TableCase{"AllEqualGoesToFour", Tables({1, 1, 1, 1, 1, 1}), 4},
        TableCase{"HigherRatingWins", Tables({3, 1, 1, 1, 1, 1}), 1},
        TableCase{"NichtOrWarteRulesAColumnOut",
                  Tables({1, 0, 0, 3, 2, 0}, {}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0}), 1},
        TableCase{"SGutOverAnyGut", Tables({0, 0, 0, 4, 0, 0}, {0, 1, 0, 0, 0, 0}), 2},
        TableCase{"HighestSGutColumn", Tables({0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 0}), 5},
        TableCase{"SGutUnderNichtIsPassedOver",
                  Tables({0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0}, {}, {0, 0, 0, 0, 1, 0}), 3},
        TableCase{"SGutUnderWarteIsPassedOver",
                  Tables({0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}), 3},
        TableCase{"SGutColumnIsNoGutCandidate",
                  Tables({0, 0, 0, 4, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}), 0}),
    [](const auto& info) { return info.param.name; });

// --- The random pick.

struct PickCase {
  const char* name;
  BoardPicture picture;
  RatingTables tables;
  std::vector<double> random;
  i16 column;
  int draws;
};

class RandomPickTest : public ::testing::TestWithParam<PickCase> {};

// Checks the number of draws along with the column, since a wrong limit can still end on the right
// column; the count shows at which draw a flag was given up.
TEST_P(RandomPickTest, KeepsTheColumnAfterSoManyDraws) {
  const PickCase& c = GetParam();
  ScriptedRandom random{c.random};
  // std::ref hands over the object itself, so the counter read in the next check is the one that
  // the draws advanced.
  EXPECT_EQ(PickRandomColumn(BoardFrom(c.picture), c.tables, std::ref(random)), c.column);
  EXPECT_EQ(random.calls, c.draws);
}

constexpr BoardPicture kEmptyPicture{"......", "......", "......", "......", "......", "......"};

// A flagged column is refused until draw 50 for Warte and draw 100 for Nicht. In
// WarteGivenUpAtTheFiftiethDraw column 1 comes up every time: 49 draws are refused and the 50th is
// kept. If all six columns carry the flag, avoiding it is pointless and the first draw stands. A
// full column counts as unflagged in that check, so with column 1 full and 2 to 6 flagged the
// limit still applies.
INSTANTIATE_TEST_SUITE_P(
    Picks, RandomPickTest,
    ::testing::Values(PickCase{"FirstDrawKept", kEmptyPicture, {}, {ValueFor(3)}, 3, 1},
                      PickCase{"WarteAvoidedWhileAnotherColumnIsFree",
                               kEmptyPicture,
                               Tables({}, {}, {1, 0, 0, 0, 0, 0}),
                               {ValueFor(1), ValueFor(2)},
                               2,
                               2},
                      PickCase{"WarteGivenUpAtTheFiftiethDraw",
                               kEmptyPicture,
                               Tables({}, {}, {1, 0, 0, 0, 0, 0}),
                               {ValueFor(1)},
                               1,
                               50},
                      PickCase{"NichtGivenUpAtTheHundredthDraw",
                               kEmptyPicture,
                               Tables({}, {}, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}),
                               {ValueFor(1)},
                               1,
                               100},
                      PickCase{"EveryColumnFlaggedKeepsTheFirst",
                               kEmptyPicture,
                               Tables({}, {}, {1, 1, 1, 1, 1, 1}),
                               {ValueFor(6)},
                               6,
                               1},
                      // Draws of a full column count as attempts too.
                      PickCase{"FullColumnDrawsCountTowardsTheLimit",
                               {"C.....", "M.....", "C.....", "M.....", "C.....", "M....."},
                               Tables({}, {}, {0, 1, 0, 0, 0, 0}),
                               [] {
                                 // The 49 draws of the full column 1 use up the attempts, so the
                                 // flagged column 2 is accepted the first time it appears, as draw
                                 // 50.
                                 std::vector<double> v(49, ValueFor(1));
                                 v.push_back(ValueFor(2));
                                 return v;
                               }(),
                               2,
                               50},
                      // A full column has Warte and Nicht 0, so it keeps the flagged ones avoided.
                      PickCase{"FullColumnKeepsWarteAvoided",
                               {"C.....", "M.....", "C.....", "M.....", "C.....", "M....."},
                               Tables({}, {}, {0, 1, 1, 1, 1, 1}),
                               {ValueFor(2)},
                               2,
                               50},
                      PickCase{"FullColumnKeepsNichtAvoided",
                               {"C.....", "M.....", "C.....", "M.....", "C.....", "M....."},
                               Tables({}, {}, {}, {0, 1, 1, 1, 1, 1}),
                               {ValueFor(2)},
                               2,
                               100},
                      PickCase{"AFullColumnIsRefusedWithoutLimit",
                               {"C.....", "M.....", "C.....", "M.....", "C.....", "M....."},
                               {},
                               [] {
                                 // 150 draws lie beyond both limits, 50 and 100: these lift the
                                 // flags but do not let a full column through. Draw 151 is the
                                 // first for an open column.
                                 std::vector<double> v(150, ValueFor(1));
                                 v.push_back(ValueFor(4));
                                 return v;
                               }(),
                               4,
                               151}),
    [](const auto& info) { return info.param.name; });

TEST(RandomPick, EdgeColumnsComeUpHalfAsOftenAsTheOthers) {
  // Draws spread evenly over [0, 1): the rounding gives columns 1 and 6 a tenth each.
  std::vector<double> values;
  // The half steps keep each value off the rounding borders: 0.1 would need i = 99.5, so i = 99
  // still counts for column 1 and i = 100 for column 2, whatever the rule for ties.
  for (int i = 0; i < 1000; ++i) values.push_back((i + 0.5) / 1000);
  std::array<int, 7> counts{};
  for (double v : values) {
    // On the empty board no column is full or flagged, so the first draw stands and a generator
    // that repeats one value is enough.
    ColumnChoice choice = DecideColumn(Board{}, [v] { return v; });
    EXPECT_EQ(choice.reason, MoveReason::RandomPick);
    ++counts[choice.column];
  }
  // Draws up to 0.1 go to column 1, which is 100 of the 1000 values; those from 0.1 to 0.3 go to
  // column 2, which is 200. Entry 0 must stay 0, since column 0 does not exist.
  EXPECT_EQ(counts, (std::array<int, 7>{0, 100, 200, 200, 200, 200, 100}));
}

// --- The game's side: trace and the ratings display.

TEST(ChooseColumn, TracesTheChoiceAndLeavesTheScreenAloneWithoutTheOption) {
  testing::HeadlessGame h;
  h.machine.SetScreenMode(12);
  h.game.board = BoardFrom({"......", "......", "......", "......", "......", ".M...."});
  // Neither start value is a valid result, so the checks below fail if ChooseColumn leaves one of
  // its outputs unset.
  i16 column = 0;
  auto reason = static_cast<MoveReason>(-1);
  ChooseColumn(h.game, column, reason);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(reason, MoveReason::Rated);
  // The trace line carries the column and then the reason as a number, here 4 for Rated, so
  // renumbering MoveReason would change the trace.
  EXPECT_EQ(testing::TraceEvents(h.machine.TraceLines(), "choose"),
            std::vector<std::string>{"choose 1 4"});
  // A cell that was never written reads as 0, and position 50 is where the ratings display would
  // begin.
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(h.game.screen.CharAt(row, 50), 0) << row;
}

TEST(ChooseColumn, ShowsTheRatingsWithTheOptionAnywhereInAnyCase) {
  for (const char* tail : {"/T", "/t", "! /t"}) {
    SCOPED_TRACE(tail);
    RunOptions options;
    options.commandTail = tail;
    testing::HeadlessGame h(options);
    h.machine.SetScreenMode(12);
    h.game.board = BoardFrom({"......", "......", "......", "......", "......", ".M...."});
    i16 column = 0;
    MoveReason reason = MoveReason::RandomPick;
    ChooseColumn(h.game, column, reason);
    // RowText counts from 0 and the screen from 1, so index 49 is position 50, and 24 characters
    // reach to position 73. The single disc in column 2 gives column 1 a Gut of 2, one for each
    // row window, and columns 3 to 5 a Gut of 1.
    EXPECT_EQ(h.game.screen.RowText(1).substr(49, 24), "Gut    2  0  1  1  1  0 ");
    EXPECT_EQ(h.game.screen.RowText(2).substr(49, 24), "S.Gut  0  0  0  0  0  0 ");
    EXPECT_EQ(h.game.screen.RowText(3).substr(49, 24), "Warte  0  0  0  0  0  0 ");
    EXPECT_EQ(h.game.screen.RowText(4).substr(49, 24), "Nicht  0  0  0  0  0  0 ");
    // Nothing before the labels and nothing after the last number.
    for (int row = 1; row <= 4; ++row) {
      EXPECT_EQ(h.game.screen.CharAt(row, 49), 0) << row;
      EXPECT_EQ(h.game.screen.CharAt(row, 74), 0) << row;
    }
  }
}

// A forced move settles the choice without the ratings, so even with the option set nothing is
// displayed.
TEST(ChooseColumn, ForcedMovesShowNoRatings) {
  RunOptions options;
  options.commandTail = "/T";
  testing::HeadlessGame h(options);
  h.machine.SetScreenMode(12);
  h.game.board = BoardFrom({"......", "......", "......", "......", "......", "MMM..."});
  i16 column = 0;
  MoveReason reason = MoveReason::RandomPick;
  ChooseColumn(h.game, column, reason);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(reason, MoveReason::OwnFourInRow);
  EXPECT_EQ(h.game.screen.CharAt(1, 50), 0);
}

}  // namespace
}  // namespace pimu
