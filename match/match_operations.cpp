#include "match/match_operations.h"

#include <cctype>

#include "drawing/figure.h"
#include "input/muted_icon.h"
#include "input/poll_input.h"
#include "match/situations.h"
#include "scores/wins_panel.h"

namespace pimu {
namespace {

constexpr int kHandX = 241;
constexpr int kHandY = 250;
constexpr int kIconColumn = 69;
constexpr unsigned char kLineCharacter = 196;

}  // namespace

void Say(Game& game, MatchRecord& match, int situation) {
  match.Answer = SpeakSituation(game, match.phrases, situation);
}

void SayEntry(Game& game, MatchRecord& match, int situation, int alternative) {
  match.Answer = SpeakEntry(game, match.phrases, situation, alternative);
}

bool AnswerIs(const MatchRecord& match, char letter) {
  return match.Answer.size() == 1 &&
         std::toupper(static_cast<unsigned char>(match.Answer[0])) == letter;
}

void ScoldCheck(Game& game, MatchRecord& match) {
  if (!game.PendingKey.empty()) Scold(game, match);
}

void Scold(Game& game, MatchRecord& match) {
  game.screen.SetTextColor(12);
  Say(game, match, kScolding);
  DrawBrowArcs(game, match, 7);
  game.screen.SetTextColor(15);
  FlushKeyboard(game);
  game.PendingKey.clear();
  match.Answer.clear();
}

void Acknowledge(Game& game, MatchRecord& match) {
  game.screen.SetTextColor(14);
  Say(game, match, kAcknowledgement);
  game.screen.SetTextColor(15);
  FlushKeyboard(game);
  game.PendingKey.clear();
  match.Answer.clear();
}

void ShowYesNoIcon(Game& game, MatchRecord& match) {
  if (match.yesNoIcon != YesNoIcon::Hidden) return;
  Screen& s = game.screen;
  s.MoveTextCursor(1, kIconColumn);
  s.PrintText("Ja-   -Nein", false);
  s.DrawLine(565, 2, 595, 52, 15, LineForm::Box);
  s.FloodFill(566, 3, 7, 15);
  s.DrawLine(565, 2, 595, 17, 15, LineForm::Box);
  s.DrawLine(575, 2, 585, 17, 15, LineForm::Box);
  match.yesNoIcon = YesNoIcon::Shown;
}

void HideYesNoIcon(Game& game, MatchRecord& match) {
  Screen& s = game.screen;
  // The wall's lines, printed again over the picture.
  s.SetTextColor(1);
  const std::string line(12, static_cast<char>(kLineCharacter));
  for (int row = 1; row <= 4; ++row) {
    s.MoveTextCursor(row, kIconColumn);
    s.PrintText(line, false);
  }
  // The lines run over the muted icon too, which must stay while Pimu is muted.
  if (game.SpeechMuted != 0) DrawMutedIcon(s);
  s.SetTextColor(15);
  match.yesNoIcon = YesNoIcon::Hidden;
}

void DrawBrowArcs(Game& game, const MatchRecord& match, int colour) {
  const int x = match.figure.x;
  const int y = match.figure.y;
  game.screen.DrawCircle(x - 29, y - 12, 40, colour, 0.2, 1.3, 1.4);
  game.screen.DrawCircle(x + 29, y - 12, 40, colour, 1.8, 3.0, 1.4);
}

void ScoreFanfare(Game& game, MatchRecord& match) {
  for (int hertz : {300, 600, 900}) game.machine.SoundTone(hertz, 0.5);
  ShowScore(game, match.series.Wins[PlayerMonkey], match.series.Wins[PlayerChild]);
}

void ClearBoard(Game& game) {
  game.board.Clear();
  game.machine.TraceEvent("clear");
}

void HandOnTable(Game& game, MatchRecord& match) {
  game.screen.PutImage(kHandX, kHandY, match.HandAreaImage, PutAction::Pset);
  DrawHand(game, match.figure.x, match.figure.y, 1);
}

void HandWithDisc(Game& game, MatchRecord& match) {
  game.screen.PutImage(kHandX, kHandY, match.HandAreaImage, PutAction::Pset);
  DrawHand(game, match.figure.x, match.figure.y - 14, 3);
}

void RisingTones(Game& game) {
  for (int i = 1; i <= 5; ++i) game.machine.SoundTone(400 * i, 0.5);
}

}  // namespace pimu
