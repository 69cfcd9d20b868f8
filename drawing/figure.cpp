// The monkey figure. Every part is a fixed run of circles, arcs, lines and fills around the centre
// of the head; later fills stop at the outlines drawn before them, so the order below is part of
// the picture.
#include "drawing/figure.h"

#include "drawing/faces.h"

namespace pimu {

void DrawHead(Game& game, int x, int y) {
  Screen& s = game.screen;
  s.DrawCircle(x, y, 100, 8, std::nullopt, std::nullopt, 1.2);
  s.FloodFill(x, y - 2, 7, 8);
  // Ears: grey outline, grey fill, white inner line.
  s.DrawCircle(x - 90, y, 25, 8, 0.85, 5.4, 2.2);
  s.FloodFill(x - 90, y, 7, 8);
  s.DrawCircle(x - 90, y, 10, 15, 0.85, 5.4, 2.2);
  s.DrawCircle(x + 90, y, 25, 8, 4.0, 2.2, 2.2);
  s.FloodFill(x + 90, y, 7, 8);
  s.DrawCircle(x + 90, y, 10, 15, 4.0, 2.2, 2.2);
  // The eye outlines are open at the bottom; the cheek lines close them so the whites stay in.
  s.DrawCircle(x - 35, y - 8, 40, 8, 5.5, 3.96, 1.4);
  s.DrawCircle(x - 35, y + 160, 140, 8, 1.37, 1.86, 1.2);
  s.DrawCircle(x + 35, y - 8, 40, 8, 5.5, 3.96, 1.4);
  s.DrawCircle(x + 35, y + 160, 140, 8, 1.27, 1.76, 1.2);
  i16 gazeX = 0, gazeY = 0;
  DrawEyesOpen(game, x, y, gazeX, gazeY);
  // Nose.
  s.DrawCircle(x, y + 30, 13, 4, std::nullopt, std::nullopt, 1.2);
  s.FloodFill(x, y + 30, 12, 4);
}

void DrawMuzzle(Game& game, int x, int y, int faceColour) {
  Screen& s = game.screen;
  s.DrawCircle(x, y + 65, 50, faceColour, std::nullopt, std::nullopt, 0.4);
  s.FloodFill(x, y + 65, faceColour);
  s.DrawCircle(x - 38, y + 57, 16, faceColour);
  s.DrawCircle(x + 38, y + 57, 16, faceColour);
  s.FloodFill(x - 40, y + 45, faceColour);
  s.FloodFill(x + 40, y + 45, faceColour);
}

void DrawBody(Game& game, int x, int y, int collar, int shirt) {
  Screen& s = game.screen;
  // Collar: its lower edge ends on the outline of the head.
  s.DrawCircle(x, y + 104, 40, 8, 2.6, 0.6, 0.5);
  s.FloodFill(x, y + 110, collar, 8);
  if (shirt <= 20) {
    s.DrawCircle(x, y + 250, 160, 8, 0.19, 1.08, 2);
    s.DrawCircle(x, y + 250, 160, 8, 2.08, 2.95, 2);
    s.DrawLine(x - 78, y + 220, x + 78, y + 220, 8);
    s.FloodFill(x, y + 200, shirt, 8);
    return;
  }
  // Folded arms, in colour shirt - 20.
  int colour = shirt - 20;
  s.DrawCircle(x, y + 340, 245, 8, 0.66, 1.25, 2);
  s.DrawCircle(x, y + 250, 160, 8, 2.08, 2.85, 2);
  s.DrawCircle(x - 67, y + 205, 10, 8, 3.0, 5.25);
  s.DrawLine(x - 64, y + 215, x + 20, y + 190, 8);
  s.DrawLine(x + 20, y + 190, x + 96, y + 190, 8);
  s.DrawLine(x - 74, y + 190, x + 17, y + 190, 0);
  // The black line cuts the left shoulder arc, and the shirt fill would run out through that gap
  // over the whole wall; the arc drawn once more closes it.
  s.DrawCircle(x, y + 250, 160, 8, 2.08, 2.85, 2);
  s.FloodFill(x - 70, y + 190, colour, 8);
  s.DrawLine(x - 30, y + 165, x + 17, y + 185, 8);
}

namespace {

// The first primitives of the beret, which the hat shares; band is the colour of the band.
void DrawBeretBrim(Screen& s, int x, int y, int band) {
  s.DrawCircle(x, y - 75, 100, 6, 3.98, 5.45, 0.22);
  s.DrawLine(x - 67, y - 60, x - 67, y - 100, 6);
  s.DrawLine(x + 67, y - 60, x + 67, y - 100, 6);
  s.DrawCircle(x, y - 85, 100, 6, 0.85, 2.3, 0.22);
  s.FloodFill(x, y - 85, band, 6);
  s.DrawCircle(x, y - 77, 100, 6, 3.98, 5.45, 0.22);
}

void DrawCurls(Screen& s, int x, int y, int colour) {
  s.DrawCircle(x, y - 93, 18, colour, 2.0, 4.0);
  s.DrawCircle(x, y - 90, 12, colour, 5.0, 1.0);
  s.DrawCircle(x - 27, y - 85, 25, colour, 5.3, 2.0);
}

}  // namespace

void DrawHeadgear(Game& game, int x, int y, int headgear) {
  Screen& s = game.screen;
  switch (headgear) {
    case 0:  // beret
      DrawBeretBrim(s, x, y, 5);
      s.DrawCircle(x - 40, y - 92, 70, 7, std::nullopt, std::nullopt, 0.35);
      s.DrawCircle(x + 40, y - 92, 60, 7, std::nullopt, std::nullopt, 0.35);
      s.DrawLine(x - 35, y - 109, x + 35, y - 75, 13, LineForm::FilledBox);
      s.FloodFill(x - 40, y - 92, 13, 7);
      break;
    case 1:
      DrawCurls(s, x, y, 12);
      break;
    case 2:
      DrawCurls(s, x, y, 14);
      break;
    case 3:  // white hat with a flower
      DrawBeretBrim(s, x, y, 15);
      for (int k = 0; k <= 7; ++k) s.DrawLine(x + 30 + 2 * k, y - 95, x + 37, y - 67, 12);
      s.DrawCircle(x + 35, y - 75, 5, 5);
      s.DrawCircle(x + 32, y - 70, 5, 5);
      s.DrawCircle(x + 38, y - 66, 5, 5);
      s.DrawCircle(x + 42, y - 75, 5, 5);
      s.DrawCircle(x + 43, y - 70, 5, 5);
      s.DrawCircle(x + 38, y - 71, 3, 12);
      s.FloodFill(x + 38, y - 71, 14, 12);
      break;
    default:  // cap: three panels and a button
      s.DrawCircle(x, y - 80, 100, 8, 4.0, 5.4, 0.22);
      s.FloodFill(x, y - 85, 13, 8);
      s.DrawCircle(x + 50, y - 40, 80, 8, 2.3, 2.9);
      s.FloodFill(x - 20, y - 85, 11, 8);
      s.DrawCircle(x - 50, y - 40, 80, 8, 0.25, 0.85);
      s.FloodFill(x + 20, y - 85, 10, 8);
      s.DrawCircle(x, y - 105, 13, 8, std::nullopt, std::nullopt, 0.4);
      s.FloodFill(x, y - 105, 14, 8);
      break;
  }
}

void DrawPacifier(Game& game, int x, int y) {
  Screen& s = game.screen;
  s.DrawLine(x + 5, y + 140, x + 33, y + 93, 15);
  s.DrawLine(x - 5, y + 140, x - 33, y + 93, 15);
  s.DrawCircle(x, y + 151, 11, 15);
  s.DrawCircle(x, y + 151, 9, 15);
  s.DrawCircle(x, y + 161, 3, 7);
  s.DrawCircle(x, y + 178, 7, 7, 2.1, 1.0);
  s.DrawLine(x - 4, y + 160, x - 5, y + 173, 7);
  s.DrawLine(x + 4, y + 160, x + 5, y + 173, 7);
  s.FloodFill(x, y + 178, 14, 7);
  // The cord round the neck.
  s.DrawCircle(x, y + 100, 90, 15, 4.5, 4.92, 0.7);
  s.DrawCircle(x, y + 90, 92, 15, 4.5, 4.92, 0.8);
}

namespace {

void DrawFingerPad(Screen& s, int cx, int cy, int radius) {
  s.DrawCircle(cx, cy, radius, 7, std::nullopt, std::nullopt, 1.4);
  s.FloodFill(cx, cy, 15, 7);
}

}  // namespace

void DrawHand(Game& game, int x, int y, HandPose pose) {
  Screen& s = game.screen;
  switch (pose) {
    case HandPose::LeftFlat:
      DrawFingerPad(s, x - 99, y + 220, 14);
      DrawFingerPad(s, x - 80, y + 220, 14);
      DrawFingerPad(s, x - 61, y + 220, 14);
      DrawFingerPad(s, x - 115, y + 220, 10);
      break;
    case HandPose::RightFlat:
      DrawFingerPad(s, x + 51, y + 220, 14);
      DrawFingerPad(s, x + 70, y + 220, 14);
      DrawFingerPad(s, x + 89, y + 220, 14);
      DrawFingerPad(s, x + 105, y + 220, 10);
      break;
    case HandPose::RightWithDisc:  // knuckles and fingers over a flat base, one fill
      s.DrawCircle(x + 50, y + 223, 6, 7, 0.0, 4.0);
      s.DrawCircle(x + 59, y + 211, 8, 7, 0.1, 3.8);
      s.DrawCircle(x + 71, y + 199, 8, 7, 0.0, 4.2);
      s.DrawCircle(x + 90, y + 203, 8, 7, 0.0, 3.3);
      s.DrawLine(x + 44, y + 223, x + 50, y + 234, 7);
      s.DrawLine(x + 57, y + 222, x + 63, y + 232, 7);
      s.DrawLine(x + 52, y + 216, x + 64, y + 232, 7);
      s.DrawLine(x + 66, y + 207, x + 77, y + 230, 7);
      s.DrawLine(x + 63, y + 200, x + 77, y + 230, 7);
      s.DrawLine(x + 78, y + 195, x + 94, y + 225, 7);
      s.DrawLine(x + 98, y + 202, x + 108, y + 225, 7);
      s.DrawLine(x + 107, y + 220, x + 109, y + 226, 7);
      s.DrawLine(x + 112, y + 216, x + 112, y + 234, 7);
      s.DrawCircle(x + 97, y + 215, 15, 7, 0.0, 1.5);
      s.DrawLine(x + 50, y + 234, x + 112, y + 234, 7);
      s.FloodFill(x + 51, y + 233, 15, 7);
      break;
    default:
      break;
  }
}

}  // namespace pimu
