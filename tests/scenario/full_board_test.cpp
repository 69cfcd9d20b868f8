// The last disc of a full board: Pimu says the board is full, also when that disc made four.
#include <gtest/gtest.h>

#include "match/match_games.h"
#include "match/match_turns.h"
#include "tests/scenario/match_on_screen.h"
#include "tests/support/board_picture.h"
#include "tests/support/reactive_child.h"

namespace pimu::testing {
namespace {

struct LastDiscCase {
  const char* name;
  BoardPicture board;  // 35 discs; the one free cell is the top of a column
  int mover;
  std::vector<std::string> expected;  // drops, fours, the lines of situations 9, 10, 17, 13, scores
};

void PrintTo(const LastDiscCase& c, std::ostream* os) {
  *os << c.name;
}

class FullBoardTest : public ::testing::TestWithParam<LastDiscCase> {};

// From the last drop on: drops, fours, scores and the lines that end a game (with the
// alternative only for the board-full line, which is always its first).
std::vector<std::string> EndOfGame(const std::vector<std::string>& trace) {
  std::vector<std::string> out;
  bool dropped = false;
  for (const std::string& line : trace) {
    TraceEntry e = ParseTraceLine(line);
    std::string fields;
    for (long f : e.fields) fields += " " + std::to_string(f);
    dropped = dropped || e.event == "drop";
    if (!dropped) continue;
    if (e.event == "drop" || e.event == "win" || e.event == "score") {
      out.push_back(e.event + fields);
    } else if (e.event == "speak") {
      long s = e.fields.at(0);
      if (s == 17) out.push_back(e.event + fields);
      if (s == 9 || s == 10 || s == 13) out.push_back("speak " + std::to_string(s));
    }
  }
  return out;
}

TEST_P(FullBoardTest, BoardFullLineComesAfterTheLastDisc) {
  const LastDiscCase& c = GetParam();
  MatchOnScreen scene;
  HeadlessGame& h = scene.h;
  Game& g = scene.g;
  MatchRecord& match = scene.match;
  g.board = BoardFrom(c.board);
  match.series.DiscsLeft[PlayerMonkey] = c.mover == PlayerMonkey ? 1 : 0;
  match.series.DiscsLeft[PlayerChild] = c.mover == PlayerChild ? 1 : 0;

  ChildPlan plan;
  plan.replies = {{13, {"J"}}};
  plan.column = [](const Board& b) {
    for (int col = 1; col <= 6; ++col) {
      if (ColumnOpen(b, col)) return col;
    }
    return 0;
  };
  PlannedChild child(plan, g.board);
  h.machine.SetBackend(&child);

  Phase after = Phase::Leave;
  scene.Run([&](Game& game, MatchRecord& match) {
    Phase turn = c.mover == PlayerChild ? ChildTurn(game, match) : MonkeyTurn(game, match);
    ASSERT_EQ(turn, Phase::GameEnd);
    after = GameEnd(game, match);
  });
  EXPECT_EQ(after, Phase::GameStart);
  EXPECT_EQ(EndOfGame(h.machine.TraceLines()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    LastDisc, FullBoardTest,
    ::testing::Values(
        LastDiscCase{"ChildsDiscMakesFour",
                     {"MM.CCM", "MCCMMM", "CMCMCC", "CMCCMM", "MCMMMC", "CMCCCM"},
                     PlayerChild,
                     {"drop 3 1 2", "win 2 2", "speak 9", "speak 17 1", "score 0 1", "speak 13"}},
        LastDiscCase{"ChildsDiscMakesNoFour",
                     {"MM.MMM", "MCMMMC", "MMMCCM", "CCCMCC", "CMCMCC", "CMCCMC"},
                     PlayerChild,
                     {"drop 3 1 2", "speak 17 1", "score 0 0", "speak 13"}},
        LastDiscCase{"MonkeysDiscMakesFour",
                     {"CMMM.M", "MMCMMC", "MCCCMC", "MCMCMC", "CMCCCM", "CCCMCM"},
                     PlayerMonkey,
                     {"drop 5 1 1", "win 1 1", "speak 10", "speak 17 1", "score 1 0", "speak 13"}}),
    [](const ::testing::TestParamInfo<LastDiscCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pimu::testing
