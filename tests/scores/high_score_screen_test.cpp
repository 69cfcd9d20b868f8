// The high-score screen in its three modes: how it waits, when it ends the program.
#include "scores/high_score_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::HeadlessGame;
using testing::TraceEvents;

const std::string kPrompt = "Bitte ein Tastendruck f\x81r Spielende ";

// Notes the colour of the end prompt's first letter whenever time moves on.
struct PromptWatcher : Backend {
  std::set<int> colours;
  void OnTime(MachineFeed& m) override {
    if (m.screen().Mode() != 12 || m.screen().CharAt(30, 1) != 'B') return;
    int colour = 0;
    for (int y = 464; y < 480; ++y) {
      for (int x = 0; x < 8; ++x) colour = std::max(colour, m.screen().ReadPixel(x, y));
    }
    if (colour != 0) colours.insert(colour);  // 0: the closing wipe has passed over it
  }
};

struct Screen_ {
  HeadlessGame h;
  PromptWatcher watcher;
  ProgramEnd end{EndReason::Return, {}};
  double endedAt = 0;

  explicit Screen_(const std::string& script, double until = 60, double startTimeOfDay = 8 * 3600)
      : h(Options(script, until, startTimeOfDay)) {
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    h.machine.SetBackend(&watcher);
  }
  static RunOptions Options(const std::string& script, double until, double startTimeOfDay) {
    RunOptions o;
    o.startTimeOfDay = startTimeOfDay;
    o.script = ParseScript(script);
    o.until = until;
    return o;
  }
  // The screen comes after the series has taken seriesSeconds (the clock runs on meanwhile).
  void Show(int monkey, int child, HighScoreMode mode, double seriesSeconds = 0) {
    i16 m = static_cast<i16>(monkey), k = static_cast<i16>(child);
    end = h.Run([&](Game& g) {
      g.machine.Advance(static_cast<VirtualTime>(seriesSeconds * kNanosPerSecond));
      HighScoreScreen(g, m, k, mode);
    });
    endedAt = h.machine.NowSeconds();
  }
};

TEST(HighScoreScreen, ListPageWithoutAKeyReturnsAfterFiveSecondsWithoutAPrompt) {
  Screen_ s("");
  s.Show(0, 0, HighScoreMode::ListPage);
  EXPECT_EQ(s.end.reason, EndReason::Return);  // it came back to its caller
  EXPECT_EQ(s.h.game.PendingKey, "!");
  EXPECT_NEAR(s.endedAt, 5.4, 0.4);
  EXPECT_EQ(s.h.machine.screen().RowText(30), std::string(80, ' '));
  EXPECT_EQ(s.h.machine.screen().RowText(3).substr(15, 26), " *** DIE BESTENLISTE: *** ");
  EXPECT_EQ(s.h.machine.screen().Mode(), 12);
}

TEST(HighScoreScreen, ListPageReturnsWithTheKeyThatEndedIt) {
  Screen_ s("at 3 key A");
  s.Show(0, 0, HighScoreMode::ListPage);
  EXPECT_EQ(s.end.reason, EndReason::Return);
  EXPECT_EQ(s.h.game.PendingKey, "A");
  EXPECT_NEAR(s.endedAt, 3, 0.1);
}

TEST(HighScoreScreen, EscOnTheListPageEndsTheProgramInTextMode) {
  Screen_ s("at 3 key ESC");
  s.Show(0, 0, HighScoreMode::ListPage);
  EXPECT_EQ(s.end.reason, EndReason::Escape);
  EXPECT_EQ(s.h.machine.screen().Mode(), 0);
  EXPECT_EQ(s.h.machine.screen().TextForeground(), 7);
  EXPECT_EQ(TraceEvents(s.h.machine.TraceLines(), "mode").back(), "mode 0");
}

TEST(HighScoreScreen, QuitByEscBlinksThePromptForFiveSecondsAndEnds) {
  Screen_ s("");
  s.Show(0, 0, HighScoreMode::QuitByEscape);
  EXPECT_EQ(s.end.reason, EndReason::Escape);
  EXPECT_EQ(s.watcher.colours, (std::set<int>{13, 15}));
  // Wipe, picture, five seconds, wipe.
  EXPECT_NEAR(s.endedAt, 1 + 0.4 + 5 + 1, 0.6);
  EXPECT_EQ(s.h.machine.screen().Mode(), 0);
}

TEST(HighScoreScreen, AfterASeriesTheScreenWaitsForAKeyHoweverLong) {
  Screen_ waiting("", 30);
  waiting.Show(2, 1, HighScoreMode::AfterSeries);
  EXPECT_EQ(waiting.end.reason, EndReason::Until);
  EXPECT_EQ(waiting.h.machine.screen().RowText(30).substr(0, kPrompt.size()), kPrompt);

  Screen_ s("at 25 key ESC");
  s.Show(2, 1, HighScoreMode::AfterSeries);
  EXPECT_EQ(s.end.reason, EndReason::Series);
  EXPECT_GT(s.endedAt, 25);
  EXPECT_EQ(s.h.machine.screen().Mode(), 0);
  EXPECT_FALSE(s.h.folder.Exists("4_brimol.lst"));
}

TEST(HighScoreScreen, ASeriesThatEntersTheListNeedsOneMoreKeyAfterTheName) {
  Screen_ s("at 4 text Mia\nat 6 key ENTER\nat 12 key X");
  s.h.game.SeriesStart = 8 * 3600 - 500;  // the series began 500 s before the screen
  s.Show(1, 3, HighScoreMode::AfterSeries);
  EXPECT_EQ(s.end.reason, EndReason::Series);
  EXPECT_GT(s.endedAt, 12);

  const Screen& screen = s.h.machine.screen();
  EXPECT_EQ(screen.Mode(), 0);
  // The text grid of the graphics page is gone with the mode switch; the file tells the rest.
  std::string file = s.h.folder.Read("4_brimol.lst");
  // 190 takes the empty place 10 (100).
  const std::string last = "\r\n 200 \r\nMIA\r\n 1 \r\n 3 \r\n 190 \r\n";
  ASSERT_GT(file.size(), last.size());
  EXPECT_EQ(file.substr(file.size() - last.size()), last) << file;
  EXPECT_EQ(TraceEvents(s.h.machine.TraceLines(), "write"),
            std::vector<std::string>{"write 4_brimol.lst"});
}

TEST(HighScoreScreen, RatingLinesOfTheSeries) {
  Screen_ s("", 4);
  s.h.game.SeriesStart = 8 * 3600 - 500;
  s.Show(1, 3, HighScoreMode::AfterSeries);
  const Screen& screen = s.h.machine.screen();
  EXPECT_EQ(screen.RowText(17).substr(0, 19), " Spielpunkte:  200 ");
  EXPECT_EQ(screen.RowText(18).substr(0, 18), " Zeitverlust:  10 ");
  EXPECT_EQ(screen.RowText(19).substr(0, 19), " Leistung   :  190 ");
  EXPECT_EQ(screen.RowText(20).substr(1, 12), "Deine Name ?");
}

TEST(HighScoreScreen, ASeriesOverMidnightIsRatedByTheMinutesItTook) {
  // As with --time 23:55:00: the series begins at once, the child wins 2 : 0 in 400 s, and the
  // clock has started again at 0 when the screen rates the series.
  Screen_ s("", 405, 23 * 3600 + 55 * 60);
  s.h.game.SeriesStart = 23 * 3600 + 55 * 60;
  s.Show(0, 2, HighScoreMode::AfterSeries, 400);
  const Screen& screen = s.h.machine.screen();
  EXPECT_EQ(screen.RowText(17).substr(0, 19), " Spielpunkte:  200 ");
  EXPECT_EQ(screen.RowText(18).substr(0, 18), " Zeitverlust:  13 ");
  EXPECT_EQ(screen.RowText(19).substr(0, 19), " Leistung   :  187 ");
}

}  // namespace
}  // namespace pimu
