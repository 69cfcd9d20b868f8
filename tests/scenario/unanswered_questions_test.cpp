// Questions left unanswered at the end of a game and after the rules: where Pimu goes next and
// how the count of unanswered askings carries over to the rules question.
#include <gtest/gtest.h>

#include "match/greeting_dialogue.h"
#include "match/match_games.h"
#include "tests/scenario/match_on_screen.h"
#include "tests/support/reactive_child.h"

namespace pimu::testing {
namespace {

// The match scene with its lines loaded, and the phase routines run one after the other.
struct PhaseBench : MatchOnScreen {
  // From `first` until a routine leads to `last`, the child answering as planned. Returns the
  // situations spoken.
  std::vector<long> Run(ChildPlan plan, Phase first, Phase last) {
    PlannedChild child(std::move(plan), g.board);
    h.machine.SetBackend(&child);
    MatchOnScreen::Run([&](Game& game, MatchRecord& match) {
      for (Phase phase = first; phase != last;) {
        switch (phase) {
          case Phase::GameEnd:
            phase = GameEnd(game, match);
            break;
          case Phase::RulesOffer:
          case Phase::RulesQuestion:
            phase = RulesOffer(game, match, phase == Phase::RulesQuestion);
            break;
          case Phase::Rules:
            phase = RulesExplanation(game, match);
            break;
          default:
            FAIL() << "unexpected phase " << static_cast<int>(phase);
        }
      }
    });
    h.machine.SetBackend(nullptr);
    std::vector<long> said;
    for (const std::string& line : h.machine.TraceLines()) {
      TraceEntry e = ParseTraceLine(line);
      if (e.event == "speak") said.push_back(e.fields.at(0));
    }
    return said;
  }
};

TEST(UnansweredQuestionTest, PlayAgainUnansweredFourTimesLeadsToTheRulesOfferWhichAsksOnce) {
  PhaseBench bench;
  bench.match.series.DiscsLeft = {0, 5, 5};  // a game that ended with a four, the board not full
  ChildPlan plan;
  plan.replies = {{13, {"", "", "", ""}}, {2, {""}}};
  // The count of the play-again question carries over: one unanswered rules question more
  // and Pimu leaves.
  EXPECT_EQ(bench.Run(plan, Phase::GameEnd, Phase::Leave),
            (std::vector<long>{13, 5, 13, 5, 13, 5, 13, 5, 1, 2, 5}));
  EXPECT_EQ(bench.match.NagCount, 5);
}

struct ClosingCase {
  const char* name;
  std::deque<std::string> closing;  // the answers to entry 4/5, also when it is repeated
  Phase next;
  std::vector<long> afterTheRules;  // the situations spoken after the ten lines of the rules
  i16 nagCount;
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
  *os << c.name;
}

class ClosingQuestionTest : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(ClosingQuestionTest, LeadsOnByTheAnswer) {
  const ClosingCase& c = GetParam();
  PhaseBench bench;
  bench.match.NagCount = 7;  // left from before: the closing question counts afresh
  ChildPlan plan;
  plan.replies = {{4, c.closing}};
  std::vector<long> said = bench.Run(plan, Phase::Rules, c.next);
  ASSERT_GE(said.size(), 11u);
  // The acknowledgement, then the ten lines of the rules in order.
  EXPECT_EQ(std::vector<long>(said.begin(), said.begin() + 11),
            (std::vector<long>{0, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4}));
  EXPECT_EQ(std::vector<long>(said.begin() + 11, said.end()), c.afterTheRules);
  EXPECT_EQ(bench.match.NagCount, c.nagCount);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingQuestionTest,
    ::testing::Values(
        // Three times nothing: back to the offer's opening line, the count starting at 1.
        ClosingCase{"Unanswered", {"", "", ""}, Phase::RulesOffer, {5, 4, 5, 4, 5, 4}, 1},
        ClosingCase{"UnansweredThenYes", {"", "J"}, Phase::FirstGame, {5, 4}, 1},
        // Another key: a reminder, then the rules question itself.
        ClosingCase{"AnotherKey", {"q"}, Phase::RulesQuestion, {5}, 0},
        ClosingCase{"No", {"N"}, Phase::RulesQuestion, {}, 0}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pimu::testing
