// The child's turn going wrong: no disc taken, a long wait with the cursor disc, a full column.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "opponent/move_choice.h"
#include "tests/scenario/scenario_fixture.h"

namespace pimu::testing {
namespace {

using Fields = std::vector<long>;

// Greeting and rules question answered so that the first game starts at once.
ChildPlan StraightToTheGame() {
  ChildPlan plan;
  plan.replies = Replies({{19, {"J"}}, {2, {"N"}}});
  return plan;
}

// Stops once the child has dropped a disc the monkey chose for him.
std::function<bool(const TraceEntry&)> StopAfterChosenChildDrop() {
  return [chosen = false](const TraceEntry& e) mutable {
    if (e.event == "choose") {
      chosen = true;
      return false;
    }
    if (e.event == "drop") {
      if (chosen && e.fields.at(2) == PlayerChild) return true;
      chosen = false;
    }
    return false;
  };
}

std::vector<ToneEvent> TonesBetween(Machine& m, double from, double to) {
  std::vector<ToneEvent> out;
  for (const ToneEvent& t : FeedOf(m).sound().Timeline().Tones()) {
    if (ToSeconds(t.start) >= from && ToSeconds(t.start) < to) out.push_back(t);
  }
  return out;
}

// The tones from a time on, as heard: tones played while the jingle left the queue in the
// background join it and may sound a little after the code has gone on.
std::vector<double> Pitches(const std::vector<ToneEvent>& tones) {
  std::vector<double> out;
  for (const ToneEvent& t : tones) out.push_back(t.hertz);
  return out;
}

bool HasFiveRisingTones(const std::vector<double>& pitches) {
  const std::vector<double> rising = {400, 800, 1200, 1600, 2000};
  return std::search(pitches.begin(), pitches.end(), rising.begin(), rising.end()) != pitches.end();
}

TEST_F(ScenarioTest, ChildWhoTakesNoDiscIsAskedSixTimesThenTheGameIsGivenUp) {
  ChildPlan plan = StraightToTheGame();
  plan.replies[2].push_back("");  // and the rules question that follows stays unanswered too
  plan.ignoredDiscRequests = {1000};
  EXPECT_EQ(Visit(plan).reason, EndReason::Return);

  std::vector<long> said = Situations();
  auto start = std::find(said.begin(), said.end(), 8);
  ASSERT_NE(start, said.end());
  Fields afterFirstRequest(start, said.end());
  std::erase(afterFirstRequest, 15);
  EXPECT_EQ(afterFirstRequest, (Fields{8, 8, 5, 8, 5, 8, 5, 8, 5, 8, 5, 2, 5}));
  EXPECT_TRUE(Events("drop").empty());
  EXPECT_EQ(Events("end"), (std::vector<std::string>{"end return"}));
}

TEST_F(ScenarioTest, ChildWhoWaitsTenSecondsHearsAGrumbleAndPimuMovesForHim) {
  ChildPlan plan = StraightToTheGame();
  plan.column = [](const Board&) { return 0; };
  plan.stopAt = StopAfterChosenChildDrop();
  Visit(plan);

  std::vector<TraceEntry> all = Entries({"speak", "answer", "choose", "drop"});
  auto request = std::find_if(all.begin(), all.end(), [](const TraceEntry& e) {
    return e.event == "speak" && e.fields[0] == 8;
  });
  auto taken = std::find_if(request, all.end(), [](const TraceEntry& e) {
    return e.event == "answer" && !e.text.empty();
  });
  ASSERT_NE(taken, all.end());
  auto chosen =
      std::find_if(taken, all.end(), [](const TraceEntry& e) { return e.event == "choose"; });
  ASSERT_NE(chosen, all.end());
  ASSERT_NE(chosen + 1, all.end());
  EXPECT_EQ((chosen + 1)->event, "drop");
  EXPECT_EQ((chosen + 1)->fields, (Fields{chosen->fields[0], 6, PlayerChild}));
  const double waited = chosen->seconds - taken->seconds;
  EXPECT_GT(waited, 10.0);
  EXPECT_LT(waited, 11.0);

  // Low grumbles from 8.5 seconds on (the first within a pass of the loop), none before; after
  // them the five rising tones.
  auto low = [](double hertz) { return hertz >= 40 && hertz <= 45; };
  std::vector<ToneEvent> tones = TonesBetween(run->machine, taken->seconds, chosen->seconds + 2);
  auto firstLow =
      std::find_if(tones.begin(), tones.end(), [&](const ToneEvent& t) { return low(t.hertz); });
  ASSERT_NE(firstLow, tones.end());
  EXPECT_GE(ToSeconds(firstLow->start), taken->seconds + 8.5);
  EXPECT_LT(ToSeconds(firstLow->start), taken->seconds + 8.8);
  std::vector<double> pitches = Pitches({firstLow, tones.end()});
  auto afterLow = std::find_if_not(pitches.begin(), pitches.end(), low);
  EXPECT_GT(afterLow - pitches.begin(), 10);
  EXPECT_TRUE(HasFiveRisingTones({afterLow, pitches.end()}));
  EXPECT_EQ(std::vector<double>(afterLow, std::min(afterLow + 5, pitches.end())),
            (std::vector<double>{400, 800, 1200, 1600, 2000}));
}

TEST_F(ScenarioTest, ClickOnAFullColumnLetsPimuChooseTheChildsColumn) {
  ChildPlan plan = StraightToTheGame();
  plan.column = [](const Board&) { return 1; };
  plan.stopAt = StopAfterChosenChildDrop();
  // With this seed Pimu leaves the child time to fill column 1 before he wins a game.
  Visit(plan, 1);

  std::vector<TraceEntry> all = Entries({"choose", "drop", "game"});
  auto chosenDrop = all.end();
  int discsInColumn1 = 0;
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->event == "game") discsInColumn1 = 0;
    if (it->event == "drop" && it->fields[0] == 1) ++discsInColumn1;
    if (it->event == "drop" && it->fields[2] == PlayerChild && it != all.begin() &&
        (it - 1)->event == "choose") {
      chosenDrop = it;
      break;
    }
  }
  ASSERT_NE(chosenDrop, all.end());
  EXPECT_EQ(discsInColumn1, 6);  // the child clicked column 1 once it was full
  EXPECT_NE(chosenDrop->fields[0], 1);
  EXPECT_EQ(chosenDrop->fields[0], (chosenDrop - 1)->fields[0]);

  EXPECT_TRUE(HasFiveRisingTones(
      Pitches(TonesBetween(run->machine, chosenDrop->seconds - 3, chosenDrop->seconds + 1))));
}

// Pimu is proud when his disc spoils the child's line: after a choice that blocks a three he says
// a line of situation 11, after one that blocks an open two a line of 12, both before his disc
// falls; after any other choice neither.
TEST_F(ScenarioTest, PimuCommentsOnEveryBlockAndOnNothingElse) {
  ChildPlan plan = StraightToTheGame();
  plan.replies[13] = {"J", "J", "J", "J"};
  // The child builds along the bottom row first, so Pimu has twos and threes to block.
  plan.column = [](const Board& board) {
    for (int row : {6, 1}) {
      for (int column : {3, 4, 2, 5, 1, 6}) {
        if (board.at(column, row) == kEmpty) return column;
      }
    }
    return 1;
  };
  Visit(plan, 3);

  std::map<long, int> blocks;  // choices by reason
  std::vector<TraceEntry> all = Entries({"speak", "choose", "drop"});
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->event != "choose") continue;
    auto drop = std::find_if(it, all.end(), [](const TraceEntry& e) { return e.event == "drop"; });
    if (drop == all.end()) break;                      // the run ended before the disc fell
    if (drop->fields.at(2) != PlayerMonkey) continue;  // Pimu chose for the child
    std::vector<long> comments;
    for (auto e = it; e != drop; ++e) {
      if (e->event == "speak") comments.push_back(e->fields.at(0));
    }
    const long reason = it->fields.at(1);
    ++blocks[reason];
    if (reason == static_cast<long>(MoveReason::BlockThree)) {
      EXPECT_EQ(comments, (Fields{11})) << "at " << it->seconds;
    } else if (reason == static_cast<long>(MoveReason::BlockOpenTwo)) {
      EXPECT_EQ(comments, (Fields{12})) << "at " << it->seconds;
    } else {
      EXPECT_EQ(comments, Fields{}) << "reason " << reason << " at " << it->seconds;
    }
  }
  EXPECT_GT(blocks[2], 0);
  EXPECT_GT(blocks[3], 0);
}

}  // namespace
}  // namespace pimu::testing
