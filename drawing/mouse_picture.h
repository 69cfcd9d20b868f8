#pragma once
// The little mouse at the top right with its two buttons: the picture beside "Ja-   -Nein" that
// tells the child how to answer, and the sign that a click was seen. On a touch screen the
// fingers that answer stand in the mouse's place: one finger by "Ja", two by "Nein".
#include "pc/screen.h"

namespace pimu {

// The mouse's outline, its grey body and the two buttons with the wheel gap between them.
void DrawMousePicture(Screen& s);

// Which button of the picture is lit.
enum class MouseButtonSide { Left, Right };
// The button filled in yellow, over a picture already drawn.
void LightMouseButton(Screen& s, MouseButtonSide side);

// The fingers in the mouse's place and colours, and the finger (or the two) of an answer lit.
void DrawFingersPicture(Screen& s);
void LightFingers(Screen& s, MouseButtonSide side);

// The picture for the hand at this machine: the mouse, or the fingers on a touch screen.
void DrawAnswerPicture(Screen& s, bool touchScreen);
void LightAnswer(Screen& s, MouseButtonSide side, bool touchScreen);

// The rectangle that the picture covers, corners included (the fingers' too).
inline constexpr int kMousePictureLeft = 565;
inline constexpr int kMousePictureTop = 2;
inline constexpr int kMousePictureRight = 595;
inline constexpr int kMousePictureBottom = 52;

}  // namespace pimu
