#pragma once
// The monkey's face: eyes, mouth shapes, the lines around the mouth, blinking.
#include "game_record/game.h"

namespace pimu {

// gazeX, gazeY 0 ask for a random gaze, which is written back.
void DrawEyesOpen(Game& game, int x, int y, i16& gazeX, i16& gazeY);
void DrawEyesShut(Game& game, int x, int y);
void DrawExpression(Game& game, int x, int y, int faceColour, int expression);
// The arcs between the eyes: dark grey frowns, light grey wipes them off the skin.
void DrawBrowLines(Screen& s, int x, int y, int colour);
void DrawFaceLines(Game& game, int x, int y, int expression);
// DrawEyesShut, Delay 18, DrawEyesOpen with a random gaze, at FigureX, FigureY.
void Blink(Game& game);
// The same at another anchor (the speech composer blinks at the figure it was given).
void Blink(Game& game, int x, int y);
}  // namespace pimu
