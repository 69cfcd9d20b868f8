// Children who click once, quickly, the way children click: while Pimu still speaks, or in the
// pause after "take a disc". Every such click counts once, and a whole series is played.
#include <gtest/gtest.h>

#include "tests/scenario/scenario_fixture.h"
#include "tests/support/script_events.h"

namespace pimu::testing {
namespace {

constexpr long kTakeADisc = 8;
constexpr long kReminder = 5;

struct QuickChild {
  const char* name;
  DiscClick discClick;
  bool answerWhileSpoken;
  const char* answerAfterTakeADisc;  // "" when the click came in the pause
};

void PrintTo(const QuickChild& child, std::ostream* out) {
  *out << child.name;
}

class QuickClickSeries : public ScenarioTest, public ::testing::WithParamInterface<QuickChild> {};

TEST_P(QuickClickSeries, EveryTurnNeedsOneRequestAndTheSeriesEndsAtTheList) {
  const QuickChild& c = GetParam();
  ChildPlan plan;
  plan.replies = Replies({{19, {"J"}}, {2, {"N"}}, {13, {"J", "N"}}});
  plan.answerWhileSpoken = c.answerWhileSpoken;
  plan.discClick = c.discClick;
  plan.column = ThoughtfulColumn;
  ASSERT_EQ(Visit(plan).reason, EndReason::Series);

  // Each of the child's discs was taken at the first request, with no reminder.
  int childDrops = 0;
  int requests = 0, reminders = 0;
  std::vector<std::string> answersToRequests;
  std::vector<TraceEntry> all = Entries({"speak", "answer", "drop", "game"});
  for (std::size_t i = 0; i < all.size(); ++i) {
    const TraceEntry& e = all[i];
    if (e.event == "speak" && e.fields[0] == kTakeADisc) {
      ++requests;
      if (i + 1 < all.size()) answersToRequests.push_back(all[i + 1].text);
    }
    if (e.event == "speak" && e.fields[0] == kReminder) ++reminders;
    if (e.event == "game" || e.event == "drop") {
      if (e.event == "drop" && e.fields[2] == PlayerChild) {
        ++childDrops;
        EXPECT_EQ(requests, 1) << "before the child's drop at " << e.seconds << " s";
      }
      EXPECT_EQ(reminders, 0) << "before " << e.event << " at " << e.seconds << " s";
      requests = reminders = 0;
    }
  }
  EXPECT_GE(childDrops, 10);  // two games
  // Where the click came: with the line (it is the answer) or in the pause after it.
  EXPECT_EQ(answersToRequests,
            std::vector<std::string>(answersToRequests.size(), c.answerAfterTakeADisc));

  // Both questions of the end of a game answered as clicked; then the good-bye and the list.
  std::vector<std::string> playAgain;
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i].event == "speak" && all[i].fields[0] == 13) playAgain.push_back(all[i + 1].text);
  }
  EXPECT_EQ(playAgain, (std::vector<std::string>{"J", "N"}));
  EXPECT_EQ(Situations().back(), 14);
  EXPECT_EQ(Events("end"), (std::vector<std::string>{"end series"}));
}

INSTANTIATE_TEST_SUITE_P(Children, QuickClickSeries,
                         ::testing::Values(QuickChild{"ClicksInThePauseAfterTakeADisc",
                                                      DiscClick::InThePause, false, ""},
                                           QuickChild{"ClicksWhilePimuSpeaks",
                                                      DiscClick::WhileSpoken, true, "J"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A child whose move to the column and click reach the game in the same instant: the disc falls
// where the hand went, not where it stood before the move.
TEST_F(ScenarioTest, AMoveAndAClickTogetherDropTheDiscWhereTheHandWent) {
  std::vector<int> aimed;
  ChildPlan plan;
  plan.replies = Replies({{19, {"J"}}, {2, {"N"}}, {13, {"J", "J", "J", "J", "N"}}});
  plan.clickWithTheMove = true;
  plan.column = [&aimed](const Board& board) {
    aimed.push_back(ThoughtfulColumn(board));
    return aimed.back();
  };
  ASSERT_EQ(Visit(plan).reason, EndReason::Series);
  std::vector<int> dropped;
  for (const TraceEntry& e : Entries({"drop"})) {
    if (e.fields[2] == PlayerChild) dropped.push_back(static_cast<int>(e.fields[0]));
  }
  EXPECT_GE(dropped.size(), 25u);  // five games
  EXPECT_EQ(dropped, aimed);
}

// Clicks before Pimu's first line: while the start's music plays, and the second half of the
// double-click that started the game. None of them answers the greeting (so nobody is scolded)
// or the opening question, which waits for a click made after it began.
struct EarlyClicks {
  const char* name;
  std::vector<std::pair<double, int>> clicks;  // seconds, buttons
};

void PrintTo(const EarlyClicks& early, std::ostream* out) {
  *out << early.name;
}

class ClicksBeforeTheFirstLine : public ScenarioTest,
                                 public ::testing::WithParamInterface<EarlyClicks> {};

TEST_P(ClicksBeforeTheFirstLine, AnswerNothing) {
  constexpr long kHello = 18, kOpeningQuestion = 19;
  RunOptions options;
  options.seed = 1;
  options.until = 120;
  for (const auto& [seconds, buttons] : GetParam().clicks) {
    options.script.push_back(ButtonsAt(seconds, buttons));
    options.script.push_back(ButtonsAt(seconds + 0.1, 0));
  }
  WholeRun whole(folder.path(), options);  // the whole start, intro and title with music
  ASSERT_EQ(whole.Go().reason, EndReason::Until);

  std::vector<std::string> dialogue;
  bool asked = false;
  for (const std::string& line : whole.Trace()) {
    TraceEntry e = ParseTraceLine(line);
    if (e.event == "speak") dialogue.push_back("speak " + std::to_string(e.fields.at(0)));
    if (e.event == "answer") dialogue.push_back("answer " + e.text);
    if (e.event == "speak" && e.fields.at(0) == kOpeningQuestion) asked = true;
    if (asked && e.event == "answer") break;
  }
  EXPECT_EQ(dialogue,
            (std::vector<std::string>{"speak " + std::to_string(kHello), "answer ",
                                      "speak " + std::to_string(kOpeningQuestion), "answer "}));
}

INSTANTIATE_TEST_SUITE_P(Starts, ClicksBeforeTheFirstLine,
                         ::testing::Values(EarlyClicks{"DuringTheMusic",
                                                       {{5, 1}, {8, 1}, {13, 1}, {13.3, 1}}},
                                           EarlyClicks{"DoubleClickEndingWithTheRightButton",
                                                       {{5, 1}, {8, 1}, {13, 1}, {13.15, 2}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimu::testing
