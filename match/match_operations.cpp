/*
 * The steps that the dialogue and the games share. Whatever is spoken here goes through Say or
 * SayEntry, which put the reply into match.Answer, where AnswerIs reads it. Each new phrase
 * replaces that reply, so callers must look at it before they speak again. The board's record and
 * its picture are emptied by separate functions.
 */
#include "match/match_operations.h"

#include <cctype>

#include "drawing/board_drawing.h"
#include "drawing/faces.h"
#include "drawing/figure.h"
#include "drawing/mouse_picture.h"
#include "drawing/wins_panel.h"
#include "input/mouse.h"
#include "input/muted_icon.h"
#include "input/poll_input.h"
#include "match/situations.h"
#include "pc/pc_codes.h"

namespace pimu {
namespace {

constexpr int kHandX = 241;
constexpr int kHandY = 250;
constexpr int kIconColumn = 69;

}  // namespace

void Say(Game& game, MatchRecord& match, int situation) {
  match.Answer = SpeakSituation(game, match.phrases, situation);
}

void SayEntry(Game& game, MatchRecord& match, int situation, int alternative) {
  match.Answer = SpeakEntry(game, match.phrases, situation, alternative);
}

// Letter must be a capital: a typed "j" and the mouse's "J" both match 'J'. An empty answer
// matches nothing. The cast keeps toupper defined for characters above 127.
bool AnswerIs(const MatchRecord& match, char letter) {
  return match.Answer.size() == 1 &&
         std::toupper(static_cast<unsigned char>(match.Answer[0])) == letter;
}

void ScoldCheck(Game& game, MatchRecord& match) {
  // A key that came in during a pause waits in PendingKey. Scold empties it, so one key is scolded
  // once.
  if (!game.PendingKey.empty()) Scold(game, match);
}

void Scold(Game& game, MatchRecord& match) {
  SayInColour(game, match, kScolding, 12);
  WipeFrown(game, match);
  // Comes last because the scolding itself writes Answer through Say.
  ForgetKeys(game, match);
}

void Acknowledge(Game& game, MatchRecord& match) {
  SayInColour(game, match, kAcknowledgement, 14);
  ForgetKeys(game, match);
}

void SayInColour(Game& game, MatchRecord& match, int situation, int colour) {
  game.screen.SetTextColor(colour);
  Say(game, match, situation);
  // Goes to 15 whatever the colour was before.
  game.screen.SetTextColor(15);
}

// A key can wait in three places: the keyboard buffer, PendingKey and Answer. One left over would
// pass for the reply to the next question.
void ForgetKeys(Game& game, MatchRecord& match) {
  FlushKeyboard(game);
  game.PendingKey.clear();
  match.Answer.clear();
}

void ShowYesNoIcon(Game& game, MatchRecord& match) {
  // SkipNext stops the drawing as well. HideYesNoIcon then turns it into Hidden, so just one
  // showing is left out.
  if (match.yesNoIcon != YesNoIcon::Hidden) return;
  Screen& s = game.screen;
  s.MoveTextCursor(1, kIconColumn);
  s.PrintText("Ja-   -Nein", false);
  DrawAnswerPicture(s, game.machine.TouchScreen());
  match.yesNoIcon = YesNoIcon::Shown;
}

void HideYesNoIcon(Game& game, MatchRecord& match) {
  Screen& s = game.screen;
  // The wall's lines, printed again over the picture.
  s.SetTextColor(1);
  // Twelve characters from column 69 reach column 80 and cross the muted icon's columns 75 to 80.
  const std::string line(12, kLineChar);
  for (int row = 1; row <= 4; ++row) {
    s.MoveTextCursor(row, kIconColumn);
    s.PrintText(line, false);
  }
  // The lines run over the muted icon too, which must stay while Pimu is muted.
  if (game.SpeechMuted != 0) DrawMutedIcon(s);
  s.SetTextColor(15);
  match.yesNoIcon = YesNoIcon::Hidden;
}

void WipeFrown(Game& game, const MatchRecord& match) {
  DrawBrowLines(game.screen, match.figure.x, match.figure.y, 7);
}

void ScoreFanfare(Game& game, MatchRecord& match) {
  for (int hertz : {300, 600, 900}) game.machine.SoundTone(hertz, 0.5);
  ShowScore(game, match.series.Wins[PlayerMonkey], match.series.Wins[PlayerChild]);
}

void ClearBoard(Game& game) {
  // Clears the record alone; the discs on the screen stay until EmptyBoardPicture.
  game.board.Clear();
  game.machine.TraceEvent("clear");
}

void EmptyBoardPicture(Game& game) {
  EmptyBoardWithRattle(game, 320, 250);
  DrawDiscStacks(game, StackStep::BothFull, 0);
}

void QuestionMouseArea(Game& game) {
  MouseSetRange(game, 350, 550, 140, 200);
  MouseSetPosition(game, 450, 160);
}

void HandOnTable(Game& game, MatchRecord& match) {
  // The stored background wipes the old hand before the new pose is drawn, so HandAreaImage must
  // have been taken by then.
  game.screen.PutImage(kHandX, kHandY, match.HandAreaImage, PutAction::Pset);
  DrawHand(game, match.figure.x, match.figure.y, HandPose::RightFlat);
}

void HandWithDisc(Game& game, MatchRecord& match) {
  game.screen.PutImage(kHandX, kHandY, match.HandAreaImage, PutAction::Pset);
  DrawHand(game, match.figure.x, match.figure.y - 14, HandPose::RightWithDisc);
}

void RisingTones(Game& game) {
  // 400, 800, 1200, 1600 and 2000 hertz.
  for (int i = 1; i <= 5; ++i) game.machine.SoundTone(400 * i, 0.5);
}

}  // namespace pimu
