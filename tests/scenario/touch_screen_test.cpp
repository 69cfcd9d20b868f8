// On a touch screen Pimu speaks of tapping with one finger or two where he speaks of the mouse,
// its buttons, left and right, and the yes/no picture shows the fingers instead of the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>

#include "pc/ascii_case.h"
#include "tests/scenario/scenario_fixture.h"

namespace pimu::testing {
namespace {

// Whether text holds one of the words (given in lower case), its letters in either case.
bool Mentions(const std::string& text, std::initializer_list<std::string_view> words) {
  const std::string lower = LowerAsciiText(text);
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

class TouchScreenScenario : public ScenarioTest {};

TEST_F(TouchScreenScenario, PimuSpeaksOfTappingAndTheYesNoPictureShowsFingers) {
  struct Case {
    bool touch;
    const char* openingQuestionSays;
  };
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
        EXPECT_FALSE(Mentions(e.text, {"maus", "klick", "taste", "links", "rechts", "drück"}))
            << e.text;
      }
      if (e.fields.at(0) == 19) {
        EXPECT_TRUE(Mentions(e.text, {c.openingQuestionSays})) << e.text;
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
