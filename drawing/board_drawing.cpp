// The upright board and the disc that falls through it.
#include "drawing/board_drawing.h"

#include "drawing/wins_panel.h"
#include "game_record/chance.h"
#include "input/delay.h"
#include "music/background_tune.h"

namespace pimu {

void EmptyBoardWithRattle(Game& game, int x, int y) {
  Machine& m = game.machine;
  for (int i = 1; i <= 20; ++i) {
    m.SoundTone(15 * i + 200, 0.05);
    Delay(game, RoundEven(m.NextRandom() * 5 + 3));
    if (Chance(game, 1, 5)) m.SoundTone(15 * i + 2000, 0.05);
    Delay(game, RoundEven(m.NextRandom() * 5 + 2));
  }
  game.screen.PutImage(x + 15, y + 15, game.scene.EmptyBoardImage, PutAction::Pset);
}

void DrawBoard(Game& game, int x, int y) {
  Screen& s = game.screen;
  s.DrawLine(x + 10, y + 10, x + 210, y + 210, 5, LineForm::Box);
  TopUpMusic(game, 3);
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) s.DrawCircle(x + 32 * i - 2, y + 32 * j - 2, 14, 5);
  }
  // The face turns yellow; the holes stay as they were, so the wall shows through them.
  s.FloodFill(x + 12, y + 12, 14, 5);
  TopUpMusic(game, 3);
  s.DrawLine(x, y, x + 10, y + 220, 7, LineForm::FilledBox);
  s.DrawLine(x + 210, y, x + 220, y + 220, 7, LineForm::FilledBox);
  s.DrawLine(x, y, x + 10, y + 220, 8, LineForm::Box);
  s.DrawLine(x + 210, y, x + 220, y + 220, 8, LineForm::Box);
  TopUpMusic(game, 3);
  i16 monkeyWins = 0;
  i16 childWins = 0;
  ShowScore(game, monkeyWins, childWins);
}

i16 DropDisc(Game& game, int column, int player) {
  Screen& s = game.screen;
  const int x = CellX(column);
  const int fill = player == PlayerMonkey ? 12 : 11;
  const int ring = player == PlayerMonkey ? 6 : 1;
  // The disc shows in every empty hole on its way down, with a falling tone a row; the board
  // holds it in exactly one cell of the column at a time.
  for (int r = 1;; ++r) {
    const int y = CellY(r);
    game.machine.SoundTone(1000 - 100 * r, 0.1);
    game.scene.DiscBackdrop = s.SaveImage(x - 14, y - 14, x + 14, y + 14);
    s.DrawCircle(x, y, 14, 5);
    s.FloodFill(x, y, fill, 5);
    s.DrawCircle(x, y, 11, ring);
    Delay(game, 50);
    game.board.at(column, r) = static_cast<i16>(player);
    if (r == 6 || game.board.at(column, r + 1) > 0) {
      game.machine.TraceEvent("drop", {column, r, player});
      return static_cast<i16>(r);
    }
    s.PutImage(x - 14, y - 14, game.scene.DiscBackdrop, PutAction::Pset);
    game.board.at(column, r) = kEmpty;
  }
}

}  // namespace pimu
