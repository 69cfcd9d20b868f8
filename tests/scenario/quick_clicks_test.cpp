// Children who click once, quickly, the way children click: while Pimu still speaks, or in the
// pause after "take a disc". Every such click counts once, and a whole series is played.
#include <gtest/gtest.h>

#include "tests/scenario/scenario_fixture.h"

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

}  // namespace
}  // namespace pimu::testing
