// On a touch screen Pimu speaks of tapping with one finger or two where he speaks of the mouse,
// its buttons, left and right, and the yes/no picture shows the fingers instead of the mouse.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/scenario/scenario_fixture.h"

namespace pimu::testing {
namespace {

class TouchScreenScenario : public ScenarioTest {};

TEST_F(TouchScreenScenario, PimuSpeaksOfTappingAndTheYesNoPictureShowsFingers) {
  struct Case {
    bool touch;
    const char* openingQuestionSays;
  };
  const std::regex mouseWords("maus|klick|taste|links|rechts|drück", std::regex::icase);
  for (const Case c : {Case{false, "links"}, Case{true, "tipp"}}) {
    SCOPED_TRACE(c.touch ? "touch screen" : "mouse");
    touchScreen = c.touch;
    std::vector<TraceEntry> spoken;
    int mouseBody = -1, finger = -1;
    ChildPlan plan;
    // Three unanswered questions bring the help about answering, then a yes.
    plan.replies = Replies({{19, {"", "", "", "J"}}});
    plan.stopAt = [](const TraceEntry& e) { return e.event == "speak" && e.fields.at(0) == 1; };
    plan.look = [&](const TraceEntry& e, const Screen& s) {
      if (e.event != "speak") return;
      spoken.push_back(e);
      if (e.fields.at(0) == 19 && mouseBody < 0) {
        mouseBody = s.ReadPixel(575, 20);  // the mouse's body, between the fingers
        finger = s.ReadPixel(568, 30);     // in both pictures
      }
    };
    Visit(plan);

    std::set<long> situations;
    for (const TraceEntry& e : spoken) {
      situations.insert(e.fields.at(0));
      if (c.touch) {
        EXPECT_FALSE(std::regex_search(e.text, mouseWords)) << e.text;
      }
      if (e.fields.at(0) == 19) {
        EXPECT_TRUE(std::regex_search(e.text, std::regex(c.openingQuestionSays, std::regex::icase)))
            << e.text;
      }
    }
    EXPECT_TRUE(situations.contains(20) && situations.contains(21)) << "no help was given";
    const int kGrey = 7;
    EXPECT_EQ(finger, kGrey);
    EXPECT_EQ(mouseBody == kGrey, !c.touch);
  }
}

}  // namespace
}  // namespace pimu::testing
