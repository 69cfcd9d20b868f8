#pragma once
// The monkey's face: eyes, mouth shapes, the lines around the mouth, blinking, and the wait
// after a spoken line.
#include <string>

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
// The wait mode of a line that asks and waits for the answer; modes 0-9 are pauses without one.
constexpr i16 kQuestionWait = 10;
// The wait after a line; expression may be lowered and is written back. Returns the Answer.
std::string WaitAfterSpeech(Game& game, int x, int y, int faceColour, i16& expression,
                            int waitMode);

}  // namespace pimu
