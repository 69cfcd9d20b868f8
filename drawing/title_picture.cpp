#include "drawing/title_picture.h"

#include "drawing/faces.h"
#include "drawing/figure.h"
#include "drawing/series_lettering.h"
#include "game_record/credits.h"
#include "music/background_tune.h"

namespace pimu {

void DrawTitleFace(Game& game, int x, int y) {
  DrawHead(game, x, y);
  DrawMuzzle(game, x, y, 15);
  DrawHeadgear(game, x, y, 1);
  DrawExpression(game, x, y, 15, 5);
  DrawFaceLines(game, x, y, 5);
}

void DrawTitlePicture(Game& game) {
  Screen& s = game.screen;
  DrawTitleFace(game, kTitleFaceX, kTitleFaceY);

  // The red band between the black disc around the face and the big circle above the screen.
  s.DrawCircle(315, 150, 130, 15);
  s.DrawCircle(315, -100, 500, 15);
  s.FloodFill(320, 390, 4, 15);

  // The texts the intro wrote invisibly: light cyan on the red band, white on black.
  s.PutImage(136, 0, game.IntroImages[0], PutAction::Xor);
  s.PutImage(16, 140, game.IntroImages[1], PutAction::Xor);
  s.PutImage(456, 140, game.IntroImages[2], PutAction::Xor);

  s.SetTextColor(13);
  s.MoveTextCursor(3, 35);
  s.PrintText("Mein Freund", true);
  TopUpMusic(game, 10);

  DrawSeriesWord(game);

  s.SetTextColor(12);
  s.MoveTextCursor(27, 20);
  s.PrintText("Spiel und Spa\xE1 f\x81r Kinder von 3 bis 3 x 33", false);
  s.SetTextColor(4);
  s.MoveTextCursor(28, 9);
  s.PrintText(kCreditsLine, false);
}

}  // namespace pimu
