/*
 * Draws the high-score picture, lays the loaded list, any file notices and the rating of the
 * series over it, offers the name entry and waits for a key. HighScoreScreen runs these steps in
 * one fixed order for its three modes; the mode decides about music, wipes, the time limit and
 * whether control returns. The key that ended the wait stays in game.PendingKey for the caller.
 * LeaveByEscape wraps the quit mode.
 */
#include "scores/high_score_screen.h"

#include "drawing/board_drawing.h"
#include "drawing/screen_wipe.h"
#include "drawing/wins_panel.h"
#include "game_record/credits.h"
#include "music/background_tune.h"
#include "pc/pc_codes.h"
#include "scores/high_score_file.h"
#include "scores/high_score_steps.h"
#include "speech/parameter_file.h"

namespace pimu {
namespace {

constexpr double kListSeconds = 5;

// Frames, title, the cyan floor, the empty board with both full stacks and the wins panel.
void DrawHighScorePicture(Game& game, i16& monkeyWins, i16& childWins) {
  Screen& s = game.screen;
  s.SetTextColor(15);
  s.MoveTextCursor(1, 6);
  s.PrintText(kMakerLine, true);
  s.DrawLine(7, 24, 443, 236, 13, LineForm::Box);
  s.DrawLine(10, 27, 440, 233, 13, LineForm::Box);
  s.SetTextColor(14);
  s.MoveTextCursor(3, 16);
  s.PrintText(" *** DIE BESTENLISTE: *** ", true);
  s.DrawCircle(420, 390, 250, 7, std::nullopt, std::nullopt, 0.4);
  s.FloodFill(400, 400, 3, 7);
  DrawBoard(game, 320, 230);
  DrawDiscStacks(game, StackStep::Monkey, 18);
  DrawDiscStacks(game, StackStep::Child, 18);
  ShowScore(game, monkeyWins, childWins);
  TopUpMusic(game, 5);
}

// Waits for a key; the list page and the quit screen give up after five seconds with "!".
// The prompt blinks everywhere but on the list page.
void EndWait(Game& game, HighScoreMode mode) {
  Machine& m = game.machine;
  Screen& s = game.screen;
  // Keys typed before the wait are thrown away, so only a fresh one can end it.
  while (!m.PollKey().empty()) {
  }
  game.PendingKey.clear();
  double waitStart = m.ClockSeconds();
  int toggle = -1;
  while (game.PendingKey.empty()) {
    if (mode != HighScoreMode::ListPage) {
      toggle = -toggle;
      // The toggle swaps between 1 and -1, so colours 15 and 13 alternate.
      s.SetTextColor(14 + toggle);
      s.MoveTextCursor(30, 1);
      s.PrintText("Bitte ein Tastendruck f\x81r Spielende ", false);
      m.CountPasses(200);  // a short busy count that sets the blink rate
    }
    game.PendingKey = m.PollKey();
    if (game.PendingKey.empty() && m.QueuedNotes() < 5) MusicRefill(game);
    // The refill may itself have put a key into PendingKey, so it is tested again before "!" could
    // overwrite it.
    if (mode != HighScoreMode::AfterSeries && game.PendingKey.empty() &&
        m.ClockSeconds() - waitStart > kListSeconds) {
      game.PendingKey = "!";
    }
  }
}

}  // namespace

void HighScoreScreen(Game& game, i16& monkeyWins, i16& childWins, HighScoreMode mode) {
  Machine& m = game.machine;
  if (mode == HighScoreMode::AfterSeries) {
    BuildTune(game);
    m.PlayMusic(kJingle);
    ScreenWipe(game);
    game.tune.TuneRow = 0;
    game.MusicStopRequest = 0;
    game.MusicOn = true;
  }
  MusicRefill(game);
  if (mode == HighScoreMode::QuitByEscape) ScreenWipe(game);

  DrawHighScorePicture(game, monkeyWins, childWins);
  HighScoreTable table = LoadHighScores(game);
  ShowHighScoreList(game, table);
  ShowFileNotices(game);
  SeriesRating rating = ShowSeriesRating(game, monkeyWins, childWins);
  if (mode == HighScoreMode::QuitByEscape) m.PlayMusic(kJingle);

  // This return skips the wait and EndProgram even after a series, so callers must cope with
  // control coming back.
  if (EnterHighScore(game, table, monkeyWins, childWins, rating.Performance) ==
      EntryOutcome::KeyAlreadyWaiting) {
    return;
  }

  EndWait(game, mode);
  // On the list page the "!" of the time limit returns like an ordinary key; Esc falls through and
  // ends with EndReason::Escape.
  if (mode == HighScoreMode::ListPage && game.PendingKey != kEscKey) return;

  ScreenWipe(game);
  m.SetScreenMode(0);
  game.screen.SetTextColor(7, 0);
  m.EndProgram(mode == HighScoreMode::AfterSeries ? EndReason::Series : EndReason::Escape);
}

void LeaveByEscape(Game& game) {
  i16 monkeyWins = 0, childWins = 0;
  HighScoreScreen(game, monkeyWins, childWins, HighScoreMode::QuitByEscape);
  // A count of 0 or less is not saved: read back at a later start, it would make every delay
  // return at once.
  if (game.DelayCount > 0) {
    WriteParameterFile(game, "Pimu.par", game.DelayCount, game.SpeechSpeed);
  }
}

}  // namespace pimu
