// The sign that a click counted: a child clicks while Pimu still speaks, and the clicked button
// of the little mouse at the top right lights up straight away, not when the line is over (on a
// touch screen the tapping finger, or the two). It goes dark when the answer is taken; a click
// that only earns a scolding gets no sign.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/scenario/scenario_fixture.h"

namespace pimu::testing {
namespace {

constexpr long kHello = 18;
constexpr long kOpeningQuestion = 19;
constexpr long kRulesQuestion = 2;
constexpr long kTakeADisc = 8;

// A sample is played in chunks of 2,048 bytes, about 0.37 s each at the reference speed.
constexpr double kOneChunk = 0.4;
constexpr double kIntoTheLine = 0.5;
constexpr double kQuickClick = 0.1;

// Where the two buttons of the mouse picture are lit (on a touch screen: the finger of "Ja" and
// the second finger of "Nein").
constexpr int kLeftButtonX = 570, kRightButtonX = 590, kButtonY = 10;
// The first finger of "Nein", where the mouse has the gap between its buttons.
constexpr int kFirstNoFingerX = 581;
constexpr int kLit = 14;

int LitButtons(const Screen& s, bool touchScreen) {
  const bool right = s.ReadPixel(kRightButtonX, kButtonY) == kLit &&
                     (s.ReadPixel(kFirstNoFingerX, kButtonY) == kLit) == touchScreen;
  return (s.ReadPixel(kLeftButtonX, kButtonY) == kLit ? 1 : 0) | (right ? 2 : 0);
}

// What was seen around one click.
struct SeenClick {
  int buttons = 0;
  double pressedAt = 0;
  double signAt = -1;  // when a button was first seen lit; -1 never
  int litButtons = 0;
  bool litAtAnswer = false;
  std::string answer;
};

// A child who clicks a button half a second into the first line of each chosen situation,
// and watches the mouse picture the whole time. The run ends once the last click is answered.
class SignWatchingChild : public TraceReactor {
 public:
  SignWatchingChild(std::map<long, int> clicks, bool touchScreen)
      : TraceReactor([this](TraceReactor& r, const TraceEntry& e) { React(r, e); }),
        clicks_(std::move(clicks)),
        touchScreen_(touchScreen) {}

  void OnTime(MachineFeed& m) override {
    now_ = m.NowSeconds();
    TraceReactor::OnTime(m);
    const int lit = LitButtons(m.screen(), touchScreen_);
    if (lit != 0 && current_ == nullptr) litWithoutClick_ = true;
    if (current_ != nullptr && lit != 0 && current_->signAt < 0) {
      current_->signAt = m.NowSeconds();
      current_->litButtons = lit;
    }
    if (clicks_.empty() && current_ == nullptr) m.EndProgram(EndReason::Until);
  }

  std::map<long, SeenClick> seen;
  bool litWithoutClick_ = false;

 private:
  void React(TraceReactor& r, const TraceEntry& e) {
    if (e.event == "speak") {
      auto click = clicks_.find(e.fields.at(0));
      if (click == clicks_.end()) return;
      SeenClick& s = seen[click->first];
      s.buttons = click->second;
      s.pressedAt = now_ + kIntoTheLine;
      r.Click(kIntoTheLine, click->second, kQuickClick);
      current_ = &s;
      clicks_.erase(click);
    } else if (e.event == "answer" && current_ != nullptr) {
      current_->answer = e.text;
      current_->litAtAnswer = LitButtons(r.Seen(), touchScreen_) != 0;
      current_ = nullptr;
    }
  }

  std::map<long, int> clicks_;
  bool touchScreen_;
  SeenClick* current_ = nullptr;
  double now_ = 0;
};

struct SpeechKind {
  const char* name;
  const char* commandTail;
  bool touchScreen = false;
};

void PrintTo(const SpeechKind& kind, std::ostream* out) {
  *out << kind.name;
}

class SignOfAClick : public ScenarioTest, public ::testing::WithParamInterface<SpeechKind> {};

TEST_P(SignOfAClick, LightsTheClickedButtonWithinAChunkUntilTheAnswerIsTaken) {
  folder.Write("Pimu.key", "");
  RunOptions options;
  options.seed = 1;
  options.until = 600;
  options.commandTail = GetParam().commandTail;
  options.touchScreen = GetParam().touchScreen;
  WholeRun whole(folder.path(), options);
  // Hello is a plain line (the click is scolded); yes to playing, no to the rules, and the
  // first disc of the first game taken while Pimu asks for it.
  SignWatchingChild watcher(
      {{kHello, 1}, {kOpeningQuestion, 1}, {kRulesQuestion, 2}, {kTakeADisc, 1}},
      GetParam().touchScreen);
  whole.machine.SetBackend(&watcher);
  ASSERT_EQ(whole.Go().reason, EndReason::Until);
  ASSERT_EQ(watcher.seen.size(), 4u);

  const SeenClick& hello = watcher.seen[kHello];
  EXPECT_EQ(hello.answer, "J");
  EXPECT_LT(hello.signAt, 0) << "a click that is scolded is no answer";

  for (long situation : {kOpeningQuestion, kRulesQuestion, kTakeADisc}) {
    SCOPED_TRACE(situation);
    const SeenClick& s = watcher.seen[situation];
    EXPECT_EQ(s.answer, s.buttons == 1 ? "J" : "N");
    ASSERT_GE(s.signAt, s.pressedAt);
    EXPECT_LE(s.signAt - s.pressedAt, kOneChunk);
    EXPECT_EQ(s.litButtons, s.buttons);
    EXPECT_FALSE(s.litAtAnswer);
  }
  EXPECT_FALSE(watcher.litWithoutClick_);
}

INSTANTIATE_TEST_SUITE_P(Speech, SignOfAClick,
                         ::testing::Values(SpeechKind{"FromSamples", "!"},
                                           SpeechKind{"Mimed", "!P"},
                                           SpeechKind{"OnATouchScreen", "!", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimu::testing
