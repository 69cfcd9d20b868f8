#include "input/poll_input.h"

#include <gtest/gtest.h>

#include "input/delay.h"
#include "input/mouse.h"
#include "tests/support/headless_game.h"
#include "tests/support/script_events.h"

namespace pimu {
namespace {

using testing::ButtonsAt;
using testing::MoveAt;

using testing::HeadlessGame;

RunOptions WithScript(std::vector<ScriptEvent> script) {
  RunOptions o;
  o.script = std::move(script);
  return o;
}

class PollInputTest : public ::testing::Test {
 protected:
  PollInputTest() {
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
  }
  std::string Poll() {
    std::string target = "stale";
    PollInput(h.game, target);
    return target;
  }
  HeadlessGame h;
};

TEST_F(PollInputTest, NothingWaitingGivesEmptyText) {
  EXPECT_EQ(Poll(), "");
}

TEST_F(PollInputTest, KeysKeepTheirCaseAndOnlyTheFirstOfSeveralCounts) {
  FeedOf(h.machine).PushKey("a");
  FeedOf(h.machine).PushKey("B");
  FeedOf(h.machine).PushKey("c");
  EXPECT_EQ(Poll(), "a");
  EXPECT_FALSE(h.machine.KeyWaiting());
  EXPECT_EQ(Poll(), "");
}

TEST_F(PollInputTest, MuteTogglesWithEitherCaseAndDrawsAndErasesTheIcon) {
  FeedOf(h.machine).PushKey("r");
  EXPECT_EQ(Poll(), "");
  EXPECT_TRUE(h.game.SpeechMuted);
  EXPECT_EQ(h.machine.screen().ReadPixel(597, 7), 14);  // one end of the yellow cross
  FeedOf(h.machine).PushKey("R");
  EXPECT_EQ(Poll(), "");
  EXPECT_FALSE(h.game.SpeechMuted);
  EXPECT_EQ(h.machine.screen().CharAt(1, 75), 196);
  EXPECT_EQ(h.machine.screen().CharAt(3, 80), 196);
  EXPECT_EQ(h.machine.screen().TextForeground(), 1);  // left in the line colour
}

TEST_F(PollInputTest, SpeedKeysWorkOnlyWhileTheMusicIsOff) {
  h.game.MusicOn = true;
  FeedOf(h.machine).PushKey("+");
  EXPECT_EQ(Poll(), "+");
  EXPECT_EQ(h.game.SpeechSpeed, 9);

  h.game.MusicOn = false;
  FeedOf(h.machine).PushKey("+");
  EXPECT_EQ(Poll(), "");
  EXPECT_EQ(h.game.SpeechSpeed, 8);
  EXPECT_EQ(h.game.DelayCount, 880);
  EXPECT_EQ(h.game.SavedDelayCount, 880);
  EXPECT_EQ(h.machine.screen().RowText(12).substr(43, 10), "Tempo:  8 ");
  EXPECT_EQ(h.machine.screen().ReadPixel(330, 90), 7);  // the frame of the tempo box
}

TEST_F(PollInputTest, SpeechSpeedStaysWithinOneToForty) {
  struct Case {
    const char* key;
    int presses;
    int speed;
    int textOnly;
    int delayCount;
  };
  for (Case c : {Case{"-", 50, 40, 0, 4400}, Case{"+", 50, 1, 0, 110}, Case{"-", 3, 12, 1, 1560}}) {
    h.game.MusicOn = false;
    h.game.SpeechSpeed = 9;
    h.game.TextOnlySpeech = static_cast<i16>(c.textOnly);
    for (int i = 0; i < c.presses; ++i) {
      FeedOf(h.machine).PushKey(c.key);
      Poll();
    }
    EXPECT_EQ(h.game.SpeechSpeed, c.speed) << c.key;
    EXPECT_EQ(h.game.DelayCount, c.delayCount) << c.key;
    std::string expected = "Tempo: " + Screen::DisplayForm(c.speed);
    EXPECT_EQ(h.machine.screen().RowText(12).substr(43, expected.size()), expected);
  }
}

TEST_F(PollInputTest, ArrowKeysMoveThePointerAndOtherExtendedKeysAreSwallowed) {
  h.machine.MouseSetPosition(300, 200);
  struct Case {
    char scan;
    int x, y;
  };
  for (Case c : {Case{'M', 310, 200}, Case{'K', 300, 200}, Case{'H', 300, 190}, Case{'P', 300, 200},
                 Case{';', 300, 200}}) {
    h.game.MouseShown = 0;
    FeedOf(h.machine).PushKey(std::string{'\0', c.scan});
    EXPECT_EQ(Poll(), "") << c.scan;
    EXPECT_EQ(FeedOf(h.machine).MouseX(), c.x) << c.scan;
    EXPECT_EQ(FeedOf(h.machine).MouseY(), c.y) << c.scan;
    // Every extended key goes through the hide, the move and the show.
    EXPECT_EQ(h.game.MouseShown, 1) << c.scan;
    EXPECT_FALSE(FeedOf(h.machine).MousePointerVisible()) << c.scan;  // one hide, one show
  }
}

TEST_F(PollInputTest, EachSpeedKeyHasItsOwnBound) {
  // A speed above 40 can come from the parameter file: "-" brings it to 40 at once, "+" only
  // takes one step.
  struct Case {
    int speed;
    const char* key;
    int expected;
    int delayCount;
  };
  for (Case c : {Case{49, "+", 48, 5280}, Case{49, "-", 40, 4400}, Case{41, "-", 40, 4400},
                 Case{1, "+", 1, 110}}) {
    h.game.MusicOn = false;
    h.game.TextOnlySpeech = 0;
    h.game.SpeechSpeed = static_cast<i16>(c.speed);
    FeedOf(h.machine).PushKey(c.key);
    EXPECT_EQ(Poll(), "");
    EXPECT_EQ(h.game.SpeechSpeed, c.expected) << c.speed << c.key;
    EXPECT_EQ(h.game.DelayCount, c.delayCount) << c.speed << c.key;
  }
}

TEST(PollInputTextModeTest, KeysWaitForTheGraphicsScreenWhileButtonsStillCount) {
  // Before the graphics screen is up: Esc, R and the rest stay in the keyboard buffer, so Esc
  // cannot open the quit screen on the text screen; the same keys count once it is up.
  HeadlessGame h(WithScript({ButtonsAt(0.2, 1), ButtonsAt(0.3, 0), ButtonsAt(0.5, 3)}));
  h.machine.MouseReset();
  FeedOf(h.machine).PushKey("\x1B");
  FeedOf(h.machine).PushKey("r");
  std::string target = "stale";
  VirtualTime before = h.machine.Now();
  PollInput(h.game, target);
  EXPECT_EQ(target, "");
  EXPECT_GT(h.machine.Now(), before);  // the keyboard was looked at
  EXPECT_EQ(h.game.SpeechMuted, 0);
  EXPECT_TRUE(h.machine.KeyWaiting());
  h.machine.Advance(Seconds(0.2));
  PollInput(h.game, target);
  EXPECT_EQ(target, "J");  // the mouse is read as always
  ProgramEnd end = h.Run([](Game& g) {
    g.machine.Advance(Seconds(0.3));
    std::string t;
    PollInput(g, t);
  });
  EXPECT_EQ(end.reason, EndReason::Buttons);  // and both buttons end the program at once
  EXPECT_TRUE(h.machine.KeyWaiting());

  HeadlessGame later;
  later.machine.MouseReset();
  FeedOf(later.machine).PushKey("\x1B");
  PollInput(later.game, target);
  later.machine.SetScreenMode(12);
  ProgramEnd quit = later.Run([](Game& g) {
    std::string t;
    PollInput(g, t);
  });
  EXPECT_EQ(quit.reason, EndReason::Escape);
}

class PollInputButtonsTest : public ::testing::Test {};

TEST_F(PollInputButtonsTest, AButtonIsAnsweredOnceAfterItsRelease) {
  struct Case {
    int buttons;
    const char* answer;
  };
  for (Case c : {Case{1, "J"}, Case{2, "N"}}) {
    HeadlessGame h(WithScript({ButtonsAt(0, c.buttons), ButtonsAt(0.5, 0)}));
    h.machine.MouseReset();
    FeedOf(h.machine).PushKey("x");  // a button replaces a key read in the same poll
    std::string target;
    PollInput(h.game, target);
    EXPECT_EQ(target, c.answer);
    EXPECT_GE(h.machine.NowSeconds(), 0.5);
    PollInput(h.game, target);
    EXPECT_EQ(target, "");
  }
}

// Clicks that come and go between two polls, as while Pimu speaks: each counts once, and both
// buttons down together still end the program.
TEST_F(PollInputButtonsTest, AClickBetweenTwoPollsCountsOnce) {
  struct Case {
    const char* what;
    std::vector<ScriptEvent> script;  // all before the first poll at 10 ms
    const char* first;                // "end": the program ends
    const char* second;
  };
  const Case cases[] = {
      {"left click", {ButtonsAt(0.001, 1), ButtonsAt(0.002, 0)}, "J", ""},
      {"right click", {ButtonsAt(0.001, 2), ButtonsAt(0.002, 0)}, "N", ""},
      {"two left clicks",
       {ButtonsAt(0.001, 1), ButtonsAt(0.002, 0), ButtonsAt(0.003, 1), ButtonsAt(0.004, 0)},
       "J",
       ""},
      {"left, then right, never together",
       {ButtonsAt(0.001, 1), ButtonsAt(0.002, 0), ButtonsAt(0.003, 2), ButtonsAt(0.004, 0)},
       "J",
       ""},
      {"both at once", {ButtonsAt(0.001, 3), ButtonsAt(0.002, 0)}, "end", ""},
      {"right joins the left",
       {ButtonsAt(0.001, 1), ButtonsAt(0.002, 3), ButtonsAt(0.003, 2), ButtonsAt(0.004, 0)},
       "end",
       ""},
  };
  for (const Case& c : cases) {
    HeadlessGame h(WithScript(c.script));
    h.machine.MouseReset();
    std::vector<std::string> answers;
    ProgramEnd end = h.Run([&](Game& g) {
      g.machine.Advance(Seconds(0.01) - g.machine.Now());
      for (int i = 0; i < 2; ++i) {
        std::string target = "stale";
        PollInput(g, target);
        answers.push_back(target);
      }
      g.machine.EndProgram(EndReason::Until);
    });
    if (std::string(c.first) == "end") {
      EXPECT_EQ(end.reason, EndReason::Buttons) << c.what;
      EXPECT_TRUE(answers.empty()) << c.what;
    } else {
      EXPECT_EQ(answers, (std::vector<std::string>{c.first, c.second})) << c.what;
    }
  }
}

TEST_F(PollInputButtonsTest, BothButtonsEndTheProgram) {
  HeadlessGame h(WithScript({ButtonsAt(0, 3)}));
  h.machine.MouseReset();
  ProgramEnd end = h.Run([](Game& g) {
    std::string target;
    PollInput(g, target);
  });
  EXPECT_EQ(end.reason, EndReason::Buttons);
}

// Esc hides the pointer and takes the way out that the game record names (the high-score screen
// in the game); should that come back, or should none be named, the program ends all the same.
TEST_F(PollInputButtonsTest, EscapeTakesTheRecordsWayOutAndEndsTheProgram) {
  for (bool named : {true, false}) {
    HeadlessGame h;
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    ShowMouse(h.game);
    int calls = 0;
    i16 shownOnTheWayOut = -1;
    h.game.onEscape = nullptr;
    if (named) {
      h.game.onEscape = [&](Game& g) {
        ++calls;
        shownOnTheWayOut = g.MouseShown;
      };
    }
    FeedOf(h.machine).PushKey("\x1B");
    ProgramEnd end = h.Run([](Game& g) {
      std::string target;
      PollInput(g, target);
    });
    EXPECT_EQ(end.reason, EndReason::Escape) << named;
    EXPECT_EQ(calls, named ? 1 : 0);
    EXPECT_EQ(shownOnTheWayOut, named ? 0 : -1);  // hidden before the way out is taken
    EXPECT_EQ(h.game.MouseShown, 0) << named;
  }
}

TEST(DelayTest, PendingKeyStopsTheInputReadAndCountsTakeTime) {
  HeadlessGame h;
  h.machine.MouseReset();
  h.game.PendingKey = "a";
  FeedOf(h.machine).PushKey("b");
  VirtualTime before = h.machine.Now();
  Delay(h.game, 10);
  EXPECT_TRUE(h.machine.KeyWaiting());  // no poll while a key is pending
  EXPECT_EQ(h.game.PendingKey, "a");
  double units = ToSeconds(h.machine.Now() - before) / 10;
  EXPECT_NEAR(units, 0.004, 0.0003);  // a delay unit lasts about 4 ms at a count of 1,040
}

TEST(DelayTest, ZeroUnitsOrZeroCountOnlyPoll) {
  for (auto [units, count] : {std::pair{0, 1040}, std::pair{-5, 1040}, std::pair{100, 0}}) {
    HeadlessGame h;
    h.machine.MouseReset();
    h.game.DelayCount = static_cast<i16>(count);
    h.machine.SetScreenMode(12);
    FeedOf(h.machine).PushKey("k");
    VirtualTime before = h.machine.Now();
    Delay(h.game, units);
    EXPECT_EQ(h.game.PendingKey, "k");
    // The poll and its click take a few ms; a hundred units would take 0.4 s.
    EXPECT_LT(h.machine.Now() - before, Seconds(0.01));
  }
}

TEST(MouseTest, CursorWritesTheFunctionBackAndCountsHidesAndShows) {
  HeadlessGame h;
  h.machine.MouseReset();
  EXPECT_FALSE(FeedOf(h.machine).MousePointerVisible());  // hidden after a reset
  i16 flag = 5;
  MouseCursor(h.game, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(h.game.MouseShown, 5);
  EXPECT_TRUE(FeedOf(h.machine).MousePointerVisible());
  HideMouse(h.game);
  HideMouse(h.game);
  ShowMouse(h.game);
  EXPECT_FALSE(FeedOf(h.machine).MousePointerVisible());  // two hides need two shows
  flag = 0;
  MouseCursor(h.game, flag);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(h.game.MouseShown, 0);
}

TEST(MouseTest, ReadWithAButtonHeldTakesTheSecondReading) {
  // The button goes down at 1 ms; the pointer moves between the first and the second reading.
  HeadlessGame h(WithScript({ButtonsAt(0.001, 1), MoveAt(0.001045, 100, 100)}));
  h.machine.MouseReset();
  h.machine.Advance(Seconds(0.001) - h.machine.Now());
  i16 x = 0, y = 0, buttons = 0;
  MouseRead(h.game, x, y, buttons);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
}

TEST(MouseTest, NoDriverReportsAbsent) {
  RunOptions o;
  o.mousePresent = false;
  HeadlessGame h(o);
  i16 present = 1;
  MouseReset(h.game, present);
  EXPECT_EQ(present, 0);
}

}  // namespace
}  // namespace pimu
