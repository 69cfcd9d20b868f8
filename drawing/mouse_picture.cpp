#include "drawing/mouse_picture.h"

namespace pimu {
namespace {

constexpr int kOutline = 15;
constexpr int kBody = 7;
constexpr int kLit = 14;
// The strip of the buttons, split in three by the box around the gap in the middle.
constexpr int kButtonsBottom = 17;
constexpr int kGapLeft = 575;
constexpr int kGapRight = 585;

}  // namespace

void DrawMousePicture(Screen& s) {
  s.DrawLine(kMousePictureLeft, kMousePictureTop, kMousePictureRight, kMousePictureBottom, kOutline,
             LineForm::Box);
  s.FloodFill(kMousePictureLeft + 1, kMousePictureTop + 1, kBody, kOutline);
  s.DrawLine(kMousePictureLeft, kMousePictureTop, kMousePictureRight, kButtonsBottom, kOutline,
             LineForm::Box);
  s.DrawLine(kGapLeft, kMousePictureTop, kGapRight, kButtonsBottom, kOutline, LineForm::Box);
}

void LightMouseButton(Screen& s, MouseButtonSide side) {
  const bool left = side == MouseButtonSide::Left;
  const int x1 = left ? kMousePictureLeft + 1 : kGapRight + 1;
  const int x2 = left ? kGapLeft - 1 : kMousePictureRight - 1;
  s.DrawLine(x1, kMousePictureTop + 1, x2, kButtonsBottom - 1, kLit, LineForm::FilledBox);
}

}  // namespace pimu
