// The monkey's face: eyes that look about and blink, six mouth shapes with their lines.
#include "drawing/faces.h"

#include "game_record/chance.h"
#include "input/delay.h"
#include "input/mouse.h"

namespace pimu {

namespace {

// Paints from back to front, since each fill would cover what lies inside it. The white fill stops
// at colour 8, so it would also stop at an old pupil: shut an open eye before drawing it again.
void DrawOneEye(Screen& s, int whiteX, int whiteY, int irisX, int eyeY, int highlightX) {
  s.FloodFill(whiteX, whiteY, 15, 8);
  s.DrawCircle(irisX, eyeY - 6, 17, 11, std::nullopt, std::nullopt, 1.4);
  s.FloodFill(irisX, eyeY - 6, 11);
  s.DrawCircle(irisX, eyeY - 2, 6, 8, std::nullopt, std::nullopt, 1.4);
  s.FloodFill(irisX, eyeY - 2, 8);
  s.DrawCircle(highlightX, eyeY - 4, 1, 15);
}

// Pressed lips in red, shared by faces 2 and 5.
void DrawRedLips(Screen& s, int x, int y) {
  // The two arcs meet at the corners near y + 65. In the middle the deep one reaches y + 72 (63 +
  // 15 * 0.6) and the flat one about y + 66, so the seed at y + 68 lies between them.
  s.DrawCircle(x, y + 63, 15, 4, 3.4, 6.0, 0.6);
  s.DrawCircle(x, y + 65, 15, 4, 3.4, 6.0, 0.1);
  s.FloodFill(x, y + 68, 12, 4);
}

// The upper lip drawn up, shared by faces 3 and 4.
void DrawRaisedUpperLip(Screen& s, int x, int y) {
  // The arcs peak at y + 56 (83 - 30 * 0.9) and y + 60 (95 - 50 * 0.7); the seed at y + 58 must
  // stay between them.
  s.DrawCircle(x, y + 83, 30, 8, 0.8, 2.3, 0.9);
  s.DrawCircle(x, y + 95, 50, 8, 0.95, 2.2, 0.7);
  s.FloodFill(x, y + 58, 12, 8);
}

// The style is a 16-bit pixel pattern: 0x1234 has 5 bits set, so 5 pixels in 16 are drawn.
void DottedLine(Screen& s, int x1, int y1, int x2, int y2, int style = 0x1234) {
  s.DrawLine(x1, y1, x2, y2, 8, LineForm::Line, style);
}

}  // namespace

void DrawBrowLines(Screen& s, int x, int y, int colour) {
  s.DrawCircle(x - 29, y - 12, 40, colour, 0.2, 1.3, 1.4);
  s.DrawCircle(x + 29, y - 12, 40, colour, 1.8, 3.0, 1.4);
}

// Only 0 in both asks for a random gaze; a single 0 is kept. gazeX is mirrored, so positive values
// turn both eyes towards the nose. Two random values of 0.25 give gazeY -6 and gazeX -4, with the
// irises at x - 34 and x + 34, looking outwards.
void DrawEyesOpen(Game& game, int x, int y, i16& gazeX, i16& gazeY) {
  if (gazeX == 0 && gazeY == 0) {
    gazeY = static_cast<i16>(RoundEven(game.machine.NextRandom() * 16 - 10));
    gazeX = static_cast<i16>(RoundEven(game.machine.NextRandom() * 17 - 8));
  }
  HideMouse(game);
  int eyeY = y + gazeY;
  DrawOneEye(game.screen, x - 35, y - 47, x - 30 + gazeX, eyeY, x - 31 + gazeX);
  DrawOneEye(game.screen, x + 35, y - 47, x + 30 - gazeX, eyeY, x + 29 - gazeX);
  ShowMouse(game);
}

// The fills flow round the dark pupils, which the boxes then cover. For random values from 0 to 1
// the left pupil's centre lies from x - 38 to x - 21, so its radius of 6 just fits the box; a
// wider gaze needs wider boxes.
void DrawEyesShut(Game& game, int x, int y) {
  Screen& s = game.screen;
  HideMouse(game);
  s.FloodFill(x - 35, y - 43, 7, 8);
  s.FloodFill(x + 35, y - 43, 7, 8);
  ShowMouse(game);
  // The boxes cover every place a pupil can have.
  s.DrawLine(x - 50, y - 20, x - 15, y + 15, 7, LineForm::FilledBox);
  s.DrawLine(x + 50, y - 20, x + 15, y + 15, 7, LineForm::FilledBox);
}

void DrawExpression(Game& game, int x, int y, int faceColour, int expression) {
  Screen& s = game.screen;
  // This wipe also takes away the inner lines of DrawFaceLines, so those are drawn after the
  // expression.
  s.DrawLine(x - 21, y + 47, x + 21, y + 82, faceColour, LineForm::FilledBox);
  if (Chance(game, 1, 2)) {
    s.DrawLine(x - 38, y + 56, x + 38, y + 75, faceColour, LineForm::FilledBox);
  }
  HideMouse(game);
  // Faces 2 and 3 leave the brow lines alone, so a frown from face 1 stays through them.
  switch (expression) {
    case 0:  // mouth wide open
      s.DrawLine(x - 38, y + 56, x + 38, y + 76, faceColour, LineForm::FilledBox);
      s.DrawCircle(x, y + 66, 20, 8, std::nullopt, std::nullopt, 2.0 / 3.0);
      // Filled before the inner ellipse exists, whose outline has the border colour and would
      // confine the fill.
      s.FloodFill(x, y + 65, 12, 8);
      s.DrawCircle(x, y + 66, 19, 8, std::nullopt, std::nullopt, 0.4);
      s.DrawCircle(x, y + 67, 19, 4, 0.6, 2.5, 0.4);
      s.DrawCircle(x + 8, y + 65, 10, 4, 2.5, 3.7);
      DrawBrowLines(s, x, y, 7);
      break;
    case 1:  // sad: the line turns down, a frown between the eyes
      s.DrawCircle(x, y + 83, 30, 8, 0.7, 2.5, 0.9);
      s.DrawCircle(x, y + 83, 29, 8, 0.8, 2.4, 0.9);
      DrawBrowLines(s, x, y, 8);
      break;
    case 2:  // lips pressed together
      s.DrawCircle(x, y + 63, 23, 8, std::nullopt, std::nullopt, 0.1);
      s.FloodFill(x, y + 63, 12, 8);
      DrawRedLips(s, x, y);
      s.DrawLine(x - 3, y + 66, x + 3, y + 66, 8);
      break;
    case 3:  // upper lip drawn up over small lips
      DrawRaisedUpperLip(s, x, y);
      s.DrawCircle(x, y + 60, 12, 4, 3.4, 6.0, 0.7);
      s.DrawCircle(x, y + 61, 12, 4, 3.4, 6.0, 0.1);
      s.FloodFill(x, y + 64, 12, 4);
      break;
    case 4:  // upper lip drawn up
      DrawRaisedUpperLip(s, x, y);
      DrawBrowLines(s, x, y, 7);
      break;
    default:  // 5 and every other number: smiling lips
      s.DrawCircle(x, y + 33, 50, 8, 4.0, 5.4, 0.7);
      s.DrawCircle(x, y + 71, 20, 8, 0.5, 2.5, 0.4);
      s.FloodFill(x, y + 66, 12, 8);
      DrawRedLips(s, x, y);
      DrawBrowLines(s, x, y, 7);
      break;
  }
  ShowMouse(game);
}

void DrawFaceLines(Game& game, int x, int y, int expression) {
  Screen& s = game.screen;
  switch (expression) {
    case 1:
      DottedLine(s, x - 16, y + 43, x - 32, y + 60);
      DottedLine(s, x + 16, y + 43, x + 32, y + 60);
      DottedLine(s, x - 3, y + 47, x - 6, y + 59, 0x5454);
      DottedLine(s, x + 3, y + 45, x + 6, y + 57);
      break;
    case 2:
    case 3:
      DottedLine(s, x - 15, y + 40, x - 30, y + 60);
      DottedLine(s, x + 15, y + 40, x + 30, y + 60);
      DottedLine(s, x - 16, y + 43, x - 35, y + 60);
      DottedLine(s, x + 16, y + 43, x + 35, y + 60);
      DottedLine(s, x - 3, y + 45, x - 5, y + 54);
      DottedLine(s, x + 3, y + 45, x + 5, y + 53);
      break;
    default:
      DottedLine(s, x - 16, y + 43, x - 35, y + 60);
      DottedLine(s, x + 16, y + 43, x + 35, y + 60);
      DottedLine(s, x - 3, y + 47, x - 6, y + 60);
      DottedLine(s, x + 3, y + 46, x + 5, y + 60);
      break;
  }
}

void Blink(Game& game, int x, int y) {
  DrawEyesShut(game, x, y);
  Delay(game, 18);
  // The zeros make DrawEyesOpen choose a new gaze, which is not passed back to the caller.
  i16 gazeX = 0, gazeY = 0;
  DrawEyesOpen(game, x, y, gazeX, gazeY);
}

void Blink(Game& game) {
  Blink(game, game.FigureX, game.FigureY);
}

}  // namespace pimu
