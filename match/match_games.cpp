/*
 * Runs a series as phases that each return the next one. FirstGame clears the wins and starts the
 * clock, GameStart deals the discs and gives out the first turn, and GameEnd goes straight back to
 * GameStart for another game, so wins and clock run on between games. A refusal ends the program
 * from inside GameEnd.
 */
#include "match/match_games.h"

#include "drawing/board_drawing.h"
#include "drawing/faces.h"
#include "input/delay.h"
#include "input/mouse.h"
#include "input/poll_input.h"
#include "match/match_operations.h"
#include "match/situations.h"
#include "scores/high_score_screen.h"

namespace pimu {
namespace {

// Half of the 6 x 6 = 36 cells, so both stacks run out just when the board is full.
constexpr i16 kDiscsEach = 18;

}  // namespace

Phase FirstGame(Game& game, MatchRecord& match) {
  FlushKeyboard(game);
  Acknowledge(game, match);
  DrawEyesShut(game, match.figure.x, match.figure.y);

  ClearBoard(game);
  EmptyBoardPicture(game);
  Delay(game, 20);

  Say(game, match, kLetsGo);
  ScoldCheck(game, match);
  Blink(game);
  ScoldCheck(game, match);

  MatchState& series = match.series;
  // GameNumber is not reset with the wins, so the turn to begin goes on alternating from the games
  // before.
  series.Wins = {};
  ScoreFanfare(game, match);
  match.GreetingCount() = 0;
  game.SeriesStart = RoundEven(game.machine.ClockSeconds());
  return Phase::GameStart;
}

Phase GameStart(Game& game, MatchRecord& match) {
  MatchState& series = match.series;
  MouseSetRange(game, 15, 625, 340, 460);
  MouseSetPosition(game, 320, 420);
  // The phase before may have left DelayCount at 0.
  RestorePauses(game);
  Blink(game);
  ClearBoard(game);

  // Counted before the parity test: from 0 it becomes 1, and the child begins.
  ++series.GameNumber;
  game.machine.TraceEvent("game", {series.GameNumber});
  if (series.GameNumber == 1) game.machine.SeriesBegun();
  if (series.GameNumber % 2 == 1) {
    MouseSetPosition(game, 610, 460);
    series.Turn = PlayerChild;
  } else {
    series.Turn = PlayerMonkey;
  }

  game.screen.SetTextColor(15);
  ScoldCheck(game, match);
  match.NagCount = 0;
  match.Answer.clear();
  series.DiscsLeft[PlayerMonkey] = kDiscsEach;
  series.DiscsLeft[PlayerChild] = kDiscsEach;
  return series.Turn == PlayerChild ? Phase::ChildTurn : Phase::MonkeyTurn;
}

Phase GameEnd(Game& game, MatchRecord& match) {
  MatchState& series = match.series;
  // Said after the last disc even when that disc made four.
  if (series.DiscsLeft[PlayerMonkey] == 0 && series.DiscsLeft[PlayerChild] == 0) {
    SayEntry(game, match, kBoardFull, 1);
  }
  ScoreFanfare(game, match);
  Delay(game, 1200);
  ScoldCheck(game, match);

  QuestionMouseArea(game);
  match.NagCount = 0;
  for (;;) {
    Say(game, match, kPlayAgain);
    MouseSetPosition(game, 500, 140);
    if (match.Answer.empty()) {
      Say(game, match, kReminder);
      ++match.NagCount;
      // Three silences ask again, the fourth gives up. NagCount is then left at 4; if RulesOffer
      // starts from that, one more silence makes 5 and leads out of the match.
      if (match.NagCount < 4) continue;
      EmptyBoardPicture(game);
      return Phase::RulesOffer;
    }
    if (AnswerIs(match, 'J')) {
      Delay(game, 300);
      Acknowledge(game, match);
      EmptyBoardPicture(game);
      return Phase::GameStart;
    }
    // Any answer but J counts as no.
    FlushKeyboard(game);
    Delay(game, 50);
    Say(game, match, kGoodBye);
    // The phrases are dropped here, so the good-bye has to be spoken before.
    match.phrases = PhraseTable{};
    HighScoreScreen(game, series.Wins[PlayerMonkey], series.Wins[PlayerChild],
                    HighScoreMode::AfterSeries);
    // Does not come back; otherwise the loop would ask again with an empty phrase table.
    game.machine.EndProgram(EndReason::Series);
  }
}

}  // namespace pimu
