// The greeting and the rules offer when the child says no, says nothing, or presses keys while
// Pimu talks.
#include <gtest/gtest.h>

#include <optional>

#include "tests/scenario/scenario_fixture.h"

namespace pimu::testing {
namespace {

using Fields = std::vector<long>;

// Ends the run at the first line of the situation.
std::function<bool(const TraceEntry&)> StopAtSituation(long situation) {
  return [situation](const TraceEntry& e) {
    return e.event == "speak" && e.fields.at(0) == situation;
  };
}

class DialogueScenario : public ScenarioTest {
 protected:
  // Situations spoken, with "clear" where the board was emptied, up to the first line of
  // situation `upTo`, that one included.
  std::vector<std::string> Dialogue(long upTo) const {
    std::vector<std::string> out;
    for (const TraceEntry& e : Entries({"speak", "clear"})) {
      out.push_back(e.event == "clear" ? "clear" : std::to_string(e.fields.at(0)));
      if (e.event == "speak" && e.fields.at(0) == upTo) break;
    }
    return out;
  }
  // The answers after the lines of a situation, in order.
  std::vector<std::string> AnswersTo(long situation) const {
    std::vector<std::string> out;
    std::vector<TraceEntry> all = Entries({"speak", "answer"});
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
      if (all[i].event == "speak" && all[i].fields[0] == situation) out.push_back(all[i + 1].text);
    }
    return out;
  }
};

TEST_F(DialogueScenario, NoToTheOpeningQuestionAsksAgainWithoutTheGreeting) {
  ChildPlan plan;
  plan.replies = Replies({{19, {"N", "J"}}});
  plan.stopAt = StopAtSituation(1);
  Visit(plan);
  EXPECT_EQ(Dialogue(1), (std::vector<std::string>{"clear", "18", "19", "22", "19", "0", "1"}));
  EXPECT_EQ(AnswersTo(19), (std::vector<std::string>{"N", "J"}));
}

TEST_F(DialogueScenario, UnansweredOpeningQuestionsRepeatTheSetUpOnceAtTheEighthPass) {
  ChildPlan plan;
  plan.replies = Replies({{19, {"", "", "", "", "", "", "", "", "", "", "J"}}});
  plan.stopAt = StopAtSituation(0);
  Visit(plan);
  // Help with the mouse after the third and fourth pass; the set-up (which empties the board)
  // once more after the eighth; from the ninth on the question just comes again.
  std::vector<std::string> expected = {"clear"};
  for (int pass = 1; pass <= 11; ++pass) {
    if (pass == 9) expected.push_back("clear");
    expected.insert(expected.end(), {"18", "19"});
    if (pass == 3 || pass == 4) expected.insert(expected.end(), {"20", "21"});
  }
  expected.push_back("0");
  EXPECT_EQ(Dialogue(0), expected);
}

// The yes/no mouse picture in the top right corner stands there while the opening question is
// asked at the first, fifth and seventh greeting pass; once the question is over the wall's
// lines cover it again, all four rows of it.
TEST_F(DialogueScenario, TheYesNoPictureComesAtTheFirstFifthAndSeventhPass) {
  struct Corner {
    std::vector<int> pixels;
    bool operator==(const Corner&) const = default;
  };
  auto corner = [](const Screen& s) {
    Corner c;
    for (int y = 0; y < 64; ++y) {
      for (int x = 544; x < 640; ++x) c.pixels.push_back(s.ReadPixel(x, y));
    }
    return c;
  };
  std::optional<Corner> bare;
  std::vector<bool> shown;  // at each asking of the opening question
  int hellos = 0;
  ChildPlan plan;
  plan.replies = Replies({{19, {"", "", "", "", "", "", "", ""}}});
  plan.stopAt = [](const TraceEntry& e) { return e.event == "clear" && e.seconds > 10; };
  plan.look = [&](const TraceEntry& e, const Screen& s) {
    if (e.event != "speak") return;
    if (e.fields.at(0) == 18) {
      ++hellos;
      // Before the first picture and after each question: the bare wall.
      if (!bare) bare = corner(s);
      EXPECT_EQ(corner(s), *bare) << "at hello " << hellos;
    } else if (e.fields.at(0) == 19) {
      shown.push_back(s.RowText(1).substr(68, 11) == "Ja-   -Nein");
      EXPECT_EQ(corner(s) != *bare, shown.back()) << "at question " << shown.size();
    }
  };
  Visit(plan);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true, false, true, false}));
  EXPECT_EQ(hellos, 8);
}

TEST_F(DialogueScenario, RulesQuestionUnansweredFiveTimesEndsTheMatchAndWritesParameters) {
  ChildPlan plan;
  plan.replies = Replies({{19, {"J"}}, {2, {"", "", "", "", ""}}});
  EXPECT_EQ(Visit(plan).reason, EndReason::Return);

  std::vector<long> said = Situations();
  auto yes = std::find(said.begin(), said.end(), 0);
  ASSERT_NE(yes, said.end());
  // From the third asking on Pimu reminds the child; after the fifth he gives up.
  EXPECT_EQ(Fields(yes + 1, said.end()), (Fields{1, 2, 1, 2, 1, 2, 5, 1, 2, 5, 1, 2, 5}));
  EXPECT_EQ(Events("write"), (std::vector<std::string>{"write Pimu.par"}));
  EXPECT_EQ(Events("end"), (std::vector<std::string>{"end return"}));
  EXPECT_TRUE(folder.Exists("Pimu.par"));
}

TEST_F(DialogueScenario, KeyOrClickWhilePimuSpeaksIsScoldedAtTheNextCheck) {
  struct Case {
    int situation;  // 1 opens the rules offer, 3 is the first part of the rules
    const char* pressed;
    std::vector<std::string> dialogue;  // up to the scolding
  };
  const std::vector<std::string> toTheOffer = {"clear", "18", "19", "0", "1", "7"};
  const std::vector<std::string> toTheRules = {"clear", "18", "19",    "0", "1",
                                               "2",     "0",  "clear", "3", "7"};
  for (const Case& c : {Case{1, "x", toTheOffer}, Case{1, "J", toTheOffer},
                        Case{3, "J", toTheRules}, Case{3, "N", toTheRules}}) {
    ChildPlan plan;
    plan.replies = Replies({{19, {"J"}}, {2, {"J"}}});
    plan.keyDuringSituation = c.situation;
    plan.keyDuring = c.pressed;
    plan.stopAt = StopAtSituation(7);
    Visit(plan);
    EXPECT_EQ(Dialogue(7), c.dialogue) << c.pressed << " during " << c.situation;
    std::vector<std::string> answers = AnswersTo(c.situation);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.front(), c.pressed) << c.pressed << " during " << c.situation;
  }
}

TEST_F(DialogueScenario, ClickWhileAQuestionIsSpokenAnswersItAfterTheLine) {
  struct Case {
    std::deque<std::string> replies;
    std::vector<std::string> dialogue;
  };
  for (const Case& c : {Case{{"J"}, {"clear", "18", "19", "0", "1"}},
                        Case{{"N", "J"}, {"clear", "18", "19", "22", "19", "0", "1"}}}) {
    ChildPlan plan;
    plan.replies = Replies({{19, c.replies}});
    plan.answerWhileSpoken = true;
    plan.stopAt = StopAtSituation(1);
    Visit(plan);
    EXPECT_EQ(Dialogue(1), c.dialogue) << c.replies.front();
    EXPECT_EQ(AnswersTo(19), std::vector<std::string>(c.replies.begin(), c.replies.end()));
    // The answer comes once the question stands in the bubble again.
    std::vector<TraceEntry> lines = Entries({"speak", "say", "answer"});
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i].event != "speak" || lines[i].fields[0] != 19) continue;
      ASSERT_LT(i + 3, lines.size());
      EXPECT_EQ(lines[i + 2].text.substr(0, 1), "#");
      EXPECT_EQ(lines[i + 3].event, "answer");
    }
  }
}

TEST_F(DialogueScenario, OtherKeysAsAnswersAreScoldedAndTheQuestionComesAgain) {
  ChildPlan plan;
  plan.replies = Replies({{19, {"q", "J"}}});
  plan.stopAt = StopAtSituation(1);
  Visit(plan);
  EXPECT_EQ(Dialogue(1), (std::vector<std::string>{"clear", "18", "19", "7", "19", "0", "1"}));
}

TEST_F(DialogueScenario, NoAfterTheRulesGoesBackToTheRulesQuestion) {
  ChildPlan plan;
  plan.replies = Replies({{19, {"J"}}, {2, {"J", "N"}}, {4, {"N"}}});
  plan.stopAt = StopAtSituation(6);
  Visit(plan);
  std::vector<std::string> d = Dialogue(6);
  ASSERT_GE(d.size(), 5u);
  // After the closing question (4/5) the rules question itself, without its opening; "N" to
  // it starts the first game.
  EXPECT_EQ(std::vector<std::string>(d.end() - 5, d.end()),
            (std::vector<std::string>{"4", "2", "0", "clear", "6"}));
  EXPECT_EQ(AnswersTo(4).back(), "N");
}

}  // namespace
}  // namespace pimu::testing
