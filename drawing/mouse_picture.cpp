/*
 * Draws a picture of the two possible answers, either as a mouse with two buttons or as three
 * fingers, and colours the chosen side. DrawAnswerPicture comes first and LightAnswer paints over
 * it, so both need the same touchScreen value. Nothing is remembered between the calls; the screen
 * holds the only state.
 */
#include "drawing/mouse_picture.h"

namespace pimu {
namespace {

// Every fill here stops at this colour, so kBody and kLit must differ from it.
constexpr int kOutline = 15;
constexpr int kBody = 7;
constexpr int kLit = 14;
// The strip of the buttons, split in three by the box around the gap in the middle.
constexpr int kButtonsBottom = 17;
constexpr int kGapLeft = 575;
constexpr int kGapRight = 585;
// The fingers: one under "Ja-", two under "-Nein", each with its nail.
constexpr int kFingerWidth = 8;
constexpr int kFingersBottom = 40;
constexpr int kNailBottom = kMousePictureTop + 6;
constexpr int kYesFinger = kMousePictureLeft;
// The + 1 puts the last finger's right edge, left + 7, exactly on kMousePictureRight.
constexpr int kNoFingers[] = {578, kMousePictureRight + 1 - kFingerWidth};

// The nail follows the fill so that a new finger is coloured throughout. On a finger already
// drawn, the old nail outline stops the fill and the nail keeps its inner colour.
void DrawFinger(Screen& s, int left, int fill) {
  const int right = left + kFingerWidth - 1;
  s.DrawLine(left, kMousePictureTop, right, kFingersBottom, kOutline, LineForm::Box);
  s.FloodFill(left + 1, kMousePictureTop + 1, fill, kOutline);
  s.DrawLine(left + 2, kMousePictureTop + 2, right - 2, kNailBottom, kOutline, LineForm::Box);
}

}  // namespace

void DrawMousePicture(Screen& s) {
  s.DrawLine(kMousePictureLeft, kMousePictureTop, kMousePictureRight, kMousePictureBottom, kOutline,
             LineForm::Box);
  // Filled before the button lines are drawn, as they would stop the colour at the strip.
  s.FloodFill(kMousePictureLeft + 1, kMousePictureTop + 1, kBody, kOutline);
  s.DrawLine(kMousePictureLeft, kMousePictureTop, kMousePictureRight, kButtonsBottom, kOutline,
             LineForm::Box);
  s.DrawLine(kGapLeft, kMousePictureTop, kGapRight, kButtonsBottom, kOutline, LineForm::Box);
}

void LightMouseButton(Screen& s, MouseButtonSide side) {
  const bool left = side == MouseButtonSide::Left;
  // One pixel inside the outlines, so they survive the solid box: the left button ends at 574, the
  // right one starts at 586.
  const int x1 = left ? kMousePictureLeft + 1 : kGapRight + 1;
  const int x2 = left ? kGapLeft - 1 : kMousePictureRight - 1;
  s.DrawLine(x1, kMousePictureTop + 1, x2, kButtonsBottom - 1, kLit, LineForm::FilledBox);
}

void DrawFingersPicture(Screen& s) {
  DrawFinger(s, kYesFinger, kBody);
  for (int left : kNoFingers) DrawFinger(s, left, kBody);
}

void LightFingers(Screen& s, MouseButtonSide side) {
  if (side == MouseButtonSide::Left) {
    DrawFinger(s, kYesFinger, kLit);
  } else {
    for (int left : kNoFingers) DrawFinger(s, left, kLit);
  }
}

void DrawAnswerPicture(Screen& s, bool touchScreen) {
  if (touchScreen) {
    DrawFingersPicture(s);
  } else {
    DrawMousePicture(s);
  }
}

void LightAnswer(Screen& s, MouseButtonSide side, bool touchScreen) {
  if (touchScreen) {
    LightFingers(s, side);
  } else {
    LightMouseButton(s, side);
  }
}

}  // namespace pimu
