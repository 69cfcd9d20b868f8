#include "app/title_loop.h"

#include <string>

#include "drawing/board_drawing.h"
#include "drawing/screen_wipe.h"
#include "drawing/title_picture.h"
#include "game_record/credits.h"
#include "input/delay.h"
#include "input/poll_input.h"
#include "music/background_tune.h"
#include "scores/high_score_screen.h"

namespace pimu {
namespace {

constexpr double kTitleSeconds = 7;
constexpr double kInformationSeconds = 10;

// Waits until a key arrives or the time is up. Over midnight the clock difference turns
// negative, and then only a key ends the wait.
void WaitForKeyOrTime(Game& game, std::string& key, double seconds) {
  key.clear();
  double start = game.machine.ClockSeconds();
  while (key.empty() && game.machine.ClockSeconds() - start < seconds) {
    PollInput(game, key);
    TopUpMusic(game, 3);
  }
}

// A key pressed on the title page only shortens it.
void TitlePage(Game& game, std::string& key) {
  PollInput(game, key);
  if (!key.empty()) {
    for (int i = 0; i < 20; ++i) {
      TopUpMusic(game, 5);
      Delay(game, 5);
    }
    return;
  }
  WaitForKeyOrTime(game, key, kTitleSeconds);
}

void HighScorePage(Game& game) {
  ScreenWipe(game);
  game.machine.TraceEvent("page", "list");
  i16 monkeyWins = 0, childWins = 0;
  HighScoreScreen(game, monkeyWins, childWins, HighScoreMode::ListPage);
}

// The board, the series name and the texts of "Pimu_INI.TOK"; true when a key starts the game.
bool InformationPage(Game& game, std::string& key) {
  game.machine.TraceEvent("page", "information");
  Screen& s = game.screen;
  s.DrawLine(1, 256, 200, 310, 0, LineForm::FilledBox);
  s.DrawLine(1, 1, 600, 236, 0, LineForm::FilledBox);
  DrawBoard(game, 320, 230);
  TopUpMusic(game, 5);
  // White, the colour the list page's rating lines leave set; the wins panel drawn with the board
  // has changed it since, so it is set again here.
  s.SetTextColor(15);
  s.MoveTextCursor(22, 2);
  s.PrintText("Mein Freund Zolpe", false);
  s.MoveTextCursor(23, 2);
  s.PrintText(kCreditsLine, false);

  s.SetTextColor(15);
  for (int n = 13; n <= 26; ++n) {
    s.MoveTextCursor(n - 10, 1);
    if (n < static_cast<int>(game.IntroTexts.size())) s.PrintText(game.IntroTexts[n], false);
    TopUpMusic(game, 5);
  }

  PollInput(game, key);
  if (!key.empty()) {
    for (int i = 0; i < 5; ++i) {
      TopUpMusic(game, 5);
      Delay(game, 10);
    }
    return true;
  }
  s.SetTextColor(14);
  s.MoveTextCursor(29, 2);
  s.PrintText("Bitte Tastendruck f\x81r Spielstart...", false);
  WaitForKeyOrTime(game, key, kInformationSeconds);
  return !key.empty();
}

}  // namespace

void Intro(Game& game) {
  Screen& s = game.screen;
  // White text is drawn invisibly and taken as image blocks for the title picture.
  s.SetPaletteEntry(15, 0);
  s.SetTextColor(15);
  s.MoveTextCursor(1, 1);
  s.PrintText(kMakerLine, true);
  s.MoveTextCursor(2, 1);
  s.PrintText(" In dem Live-Spiel: ", true);
  s.MoveTextCursor(3, 1);
  s.PrintText("  4 - B R I M O L T ", true);
  game.IntroImages[0] = s.SaveImage(0, 0, 370, 15);
  game.IntroImages[1] = s.SaveImage(0, 16, 160, 31);
  game.IntroImages[2] = s.SaveImage(0, 32, 160, 47);

  // Through text mode and back: a clean screen with the normal palette.
  game.machine.SetScreenMode(0);
  game.machine.SetScreenMode(12);
  s.ClearScreen();
  TopUpMusic(game, 10);
  DrawTitlePicture(game);
  game.machine.TraceEvent("page", "title");
  // A key typed while the picture was drawn waits here and does not cut the title page short.
  PollInput(game, game.PendingKey);
}

void TitleLoop(Game& game) {
  std::string key;
  for (;;) {
    TitlePage(game, key);
    HighScorePage(game);
    if (InformationPage(game, key)) return;
    ScreenWipe(game);
    TopUpMusic(game, 10);
    DrawTitlePicture(game);
    game.machine.TraceEvent("page", "title");
  }
}

}  // namespace pimu
