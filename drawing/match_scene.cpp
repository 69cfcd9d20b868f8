// The match screen: wall, monkey, table, board and both disc stacks, built while the display is
// blanked, and the image blocks that the animations put back later.
#include "drawing/match_scene.h"

#include <string>

#include "drawing/board_drawing.h"
#include "drawing/faces.h"
#include "drawing/figure.h"
#include "music/background_tune.h"
#include "pc/pc_codes.h"

namespace pimu {

void DrawMatchScene(Game& game, i16& collar, i16& shirt, i16& headgear, i16& x, i16& y,
                    i16& faceColour) {
  Machine& m = game.machine;
  Screen& s = game.screen;
  // Looks not set are drawn now and kept for the next match.
  if (collar == 0) collar = static_cast<i16>(RoundEven(15 - m.NextRandom() * 5));
  if (shirt == 0) shirt = static_cast<i16>(RoundEven(14 - m.NextRandom() * 4));

  s.ClearScreen();
  s.SetTextColor(1);
  TopUpMusic(game, 10);
  m.SetDisplayEnabled(false);

  // The wall: a blue line through the middle of every text row above the table.
  const std::string wallRow(80, kLineChar);
  for (int row = 1; row <= 21; ++row) s.PrintText(wallRow, true);
  TopUpMusic(game, 3);

  x = 200;
  y = 120;
  DrawHead(game, x, y);
  // A shirt of the collar's colour would melt into it: one number darker.
  if (shirt == collar) shirt = static_cast<i16>(shirt - 1);
  DrawBody(game, x, y, collar, shirt);

  faceColour = 15;
  DrawMuzzle(game, x, y, 15);
  DrawExpression(game, x, y, 15, 5);
  DrawFaceLines(game, x, y, 5);
  DrawTable(game, y);
  TopUpMusic(game, 4);

  // A headgear drawn as 0 (the beret) stays 0, so the next match draws it afresh.
  if (headgear == 0) headgear = static_cast<i16>(RoundEven(m.NextRandom() * 5));
  DrawHeadgear(game, x, y, headgear);
  if (headgear < 2 && (shirt == 12 || shirt == 13)) DrawPacifier(game, x, y);

  game.scene.BubbleAreaImage = s.SaveImage(330, 90, 630, 200);
  TopUpMusic(game, 3);

  DrawBoard(game, 320, 250);
  m.SetDisplayEnabled(true);

  game.scene.EmptyBoardImage = s.SaveImage(335, 265, 525, 455);
  TopUpMusic(game, 3);

  game.scene.MonkeyStackBackground = s.SaveImage(200, 347, 240, 420);
  DrawDiscStacks(game, StackStep::Monkey, 18);
  game.scene.MonkeyStackImage = s.SaveImage(200, 347, 240, 420);
  TopUpMusic(game, 3);

  game.scene.ChildStackBackground = s.SaveImage(570, 379, 610, 469);
  DrawDiscStacks(game, StackStep::Child, 18);
  game.scene.ChildStackImage = s.SaveImage(570, 379, 610, 469);
  TopUpMusic(game, 3);
}

void DrawTable(Game& game, int y) {
  Screen& s = game.screen;
  // The outline runs partly off the screen: the cyan fills everything below the top edge
  // between the two slanted sides.
  s.DrawLine(20, y + 220, -50, 450, 8);
  s.DrawLine(-50, 481, 690, 481, 8);
  s.DrawLine(690, 481, 620, y + 220, 8);
  s.DrawLine(20, y + 220, 620, y + 220, 8);
  s.FloodFill(49, 478, 3, 8);
}

}  // namespace pimu
