#include "match/match_turns.h"

#include "drawing/board_drawing.h"
#include "drawing/faces.h"
#include "game_record/chance.h"
#include "input/delay.h"
#include "input/mouse.h"
#include "input/poll_input.h"
#include "match/match_operations.h"
#include "match/situations.h"
#include "match/win_detection.h"
#include "opponent/choose_column.h"
#include "speech/click_sign.h"

namespace pimu {
namespace {

constexpr int kCursorY = 242;
constexpr int kCursorHalf = 18;  // the cursor background is 37 pixels square

// Four in 25: Pimu says whose turn it is.
bool CommentOnTurn(Game& game) {
  return game.machine.NextRandom() * 25 > 21;
}

bool BoardFull(const MatchRecord& match) {
  return match.series.DiscsLeft[PlayerMonkey] == 0 && match.series.DiscsLeft[PlayerChild] == 0;
}

void PutCursorBackground(Game& game, const MatchRecord& match) {
  game.screen.PutImage(match.series.CursorX - kCursorHalf, kCursorY - kCursorHalf,
                       match.CursorBackground, PutAction::Pset);
}

void DrawCursorDisc(Game& game, int x) {
  Screen& s = game.screen;
  s.DrawCircle(x, kCursorY, 17, 7);
  s.FloodFill(x, kCursorY, 11, 7);
  s.DrawCircle(x, kCursorY, 11, 1);
}

// Pimu asks for a disc, or reminds the child. A key or button that ended the pause after the
// line is the child doing what was asked, and takes the disc like one pressed while he spoke;
// left pending, the next line would throw it away and nag.
void AskForDisc(Game& game, MatchRecord& match, int situation) {
  WantClickSign(game);
  Say(game, match, situation);
  if (match.Answer.empty()) match.Answer = game.PendingKey;
}

// The child's side: Pimu asks until a disc is taken. False when the child never reacted and
// the game is given up.
bool TakeDisc(Game& game, MatchRecord& match) {
  match.Answer.clear();
  match.NagCount = 0;
  game.machine.ClockSeconds();  // read here too, though only the column choice times the child
  while (match.Answer.empty()) {
    MouseSetPosition(game, 590, 460 - 4 * match.series.DiscsLeft[PlayerChild]);
    if (game.SpeechMuted) game.InterjectionRequest = 1;
    AskForDisc(game, match, kTakeADisc);
    ++match.NagCount;
    if (!match.Answer.empty()) break;
    if (match.NagCount > 1) AskForDisc(game, match, kReminder);
    if (match.NagCount > 5 && match.Answer.empty()) return false;
  }
  MatchState& series = match.series;
  --series.DiscsLeft[PlayerChild];
  game.machine.SoundTone(300, 0.1);
  DrawDiscStacks(game, StackStep::Child, series.DiscsLeft[PlayerChild]);
  game.machine.SoundTone(3000, 0.2);
  match.Answer.clear();
  match.NagCount = 0;
  return true;
}

// The column under a pointer at x; the pointer is kept above the board.
i16 ColumnAt(int x) {
  return static_cast<i16>((x - 336) / 32 + 1);
}

// Puts the cursor disc over column; false when it stood there already.
bool MoveCursorDisc(Game& game, MatchRecord& match, i16 column, i16& lastColumn) {
  if (column == lastColumn) return false;
  MatchState& series = match.series;
  PutCursorBackground(game, match);
  series.CursorX = CursorXOf(column);
  DrawCursorDisc(game, series.CursorX);
  lastColumn = column;
  series.ChildColumn = column;
  return true;
}

// The cursor disc follows the mouse above the board until a key or button drops it. A child
// who waits more than ten seconds gets Pimu's choice. Returns the column.
i16 ChooseChildColumn(Game& game, MatchRecord& match) {
  Machine& m = game.machine;
  MouseSetRange(game, 336, 522, 260, 262);
  MouseSetPosition(game, 413, 242);
  i16 lastColumn = 0;
  i16 column = 0;
  const double t0 = m.ClockSeconds();
  // A key left over from taking the disc does not drop it.
  game.PendingKey.clear();
  while (match.Answer.empty()) {
    i16 x = 0, y = 0, buttons = 0;
    MouseRead(game, x, y, buttons);
    column = ColumnAt(x);
    if (MoveCursorDisc(game, match, column, lastColumn)) {
      if (Chance(game, 3, 20))
        DrawExpression(game, match.figure.x, match.figure.y, match.figure.faceColour, 5);
      Delay(game, 10);
    }

    int face = RoundEven(m.NextRandom() * 4 + 1);
    if (Chance(game, 1, 10)) face = 0;
    if (Chance(game, 5, 2500)) Blink(game);
    if (Chance(game, 3, 2500)) {
      DrawExpression(game, match.figure.x, match.figure.y, match.figure.faceColour, face);
    }

    // A click caught by the pauses of this pass (a blink, the cursor's move) counts too; polling
    // over it would lose it, and the child would have to click again.
    if (game.PendingKey.empty()) PollInput(game, game.PendingKey);
    if (!game.PendingKey.empty()) {
      match.Answer = game.PendingKey;
      // The disc falls where the pointer is when the click is taken. A move that reached the
      // mouse after this pass read it (a host may hand over a move and its click together)
      // takes the disc along first.
      int placeX = 0, placeY = 0;
      game.machine.MousePlace(placeX, placeY);
      column = ColumnAt(placeX);
      MoveCursorDisc(game, match, column, lastColumn);
    }

    const double waited = m.ClockSeconds() - t0;
    if (waited > 8.5) m.SoundTone(RoundEven(m.NextRandom() * 5 + 40), 0.1);  // a grumble
    if (waited > 10) {
      RisingTones(game);
      match.Answer = "Ich will nicht warten";
      MoveReason reason = MoveReason::RandomPick;
      ChooseColumn(game, column, reason);
    }
  }
  return column;
}

}  // namespace

Phase MonkeyTurn(Game& game, MatchRecord& match) {
  MatchState& series = match.series;
  MouseSetPosition(game, 610, 460);
  if (CommentOnTurn(game)) Say(game, match, kMonkeysTurnNow);
  i16 column = 0;
  MoveReason reason = MoveReason::RandomPick;
  ChooseColumn(game, column, reason);
  Blink(game);

  --series.DiscsLeft[PlayerMonkey];
  game.machine.SoundTone(300, 0.1);
  DrawDiscStacks(game, StackStep::Monkey, series.DiscsLeft[PlayerMonkey]);
  HandWithDisc(game, match);
  game.machine.SoundTone(3000, 0.1);
  // Pimu is proud when he spoils the child's line.
  if (reason == MoveReason::BlockThree || reason == MoveReason::BlockOpenTwo) {
    if (game.SpeechMuted) game.InterjectionRequest = 1;
    Say(game, match, reason == MoveReason::BlockThree ? kBlockedThree : kBlockedTwo);
  }
  DrawDiscStacks(game, StackStep::Throw, column);
  const i16 row = DropDisc(game, column, PlayerMonkey);
  if (reason == MoveReason::Rated) {
    DrawExpression(game, match.figure.x, match.figure.y, match.figure.faceColour, 5);
    Blink(game);
  }
  HandOnTable(game, match);

  if (FindFourInRow(game, column, row, PlayerMonkey) != LineCode::None) {
    Say(game, match, kMonkeyWon);
    Delay(game, 1000);
    ++series.Wins[PlayerMonkey];
    return Phase::GameEnd;
  }
  if (BoardFull(match)) return Phase::GameEnd;
  Delay(game, 400);
  return Phase::ChildTurn;
}

Phase ChildTurn(Game& game, MatchRecord& match) {
  MatchState& series = match.series;
  MouseSetPosition(game, 610, 460);
  MouseSetRange(game, 15, 625, 340, 460);
  Blink(game);
  if (CommentOnTurn(game)) {
    Say(game, match, kChildsTurnNow);
    match.Answer.clear();
  }
  // Saved 30 pixels a column along, where the cursor itself steps 31.
  const int backgroundX = 30 * series.ChildColumn + 323;
  match.CursorBackground = game.screen.SaveImage(backgroundX - kCursorHalf, kCursorY - kCursorHalf,
                                                 backgroundX + kCursorHalf, kCursorY + kCursorHalf);

  if (!TakeDisc(game, match)) {
    // Nobody there: the game is given up and the rules question comes again.
    QuestionMouseArea(game);
    EmptyBoardPicture(game);
    return Phase::RulesQuestion;
  }

  i16 column = ChooseChildColumn(game, match);
  if (!ColumnOpen(game.board, column)) {
    RisingTones(game);
    match.Answer = "Falsche Zugversuch";
    MoveReason reason = MoveReason::RandomPick;
    ChooseColumn(game, column, reason);
  }
  PutCursorBackground(game, match);
  const i16 row = DropDisc(game, column, PlayerChild);
  if (FindFourInRow(game, column, row, PlayerChild) != LineCode::None) {
    Say(game, match, kChildWon);
    Delay(game, 1000);
    ++series.Wins[PlayerChild];
    return Phase::GameEnd;
  }
  if (BoardFull(match)) return Phase::GameEnd;
  Delay(game, 500);
  return Phase::MonkeyTurn;
}

}  // namespace pimu
