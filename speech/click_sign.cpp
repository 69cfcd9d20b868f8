#include "speech/click_sign.h"

#include "drawing/mouse_picture.h"

namespace pimu {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// The button that will answer: a click already taken as the answer letter, else the one the
// mouse driver will report.
int WaitingButton(Game& game) {
  if (game.PendingKey == "J") return kLeftButton;
  if (game.PendingKey == "N") return kRightButton;
  if (!game.PendingKey.empty()) return 0;
  const int buttons = game.machine.MouseButtonsToReport();
  // Both buttons end the program at the next reading; there is nothing to answer.
  return buttons == kLeftButton || buttons == kRightButton ? buttons : 0;
}

}  // namespace

void WantClickSign(Game& game) {
  game.clickSign.wanted = true;
}

void ShowClickSign(Game& game) {
  ClickSign& sign = game.clickSign;
  if (!sign.wanted || sign.shownButtons != 0) return;
  const int buttons = WaitingButton(game);
  if (buttons == 0) return;
  Screen& s = game.screen;
  sign.under =
      s.SaveImage(kMousePictureLeft, kMousePictureTop, kMousePictureRight, kMousePictureBottom);
  const bool touch = game.machine.TouchScreen();
  DrawAnswerPicture(s, touch);
  LightAnswer(s, buttons == kLeftButton ? MouseButtonSide::Left : MouseButtonSide::Right, touch);
  sign.shownButtons = buttons;
}

void EndClickSign(Game& game) {
  ClickSign& sign = game.clickSign;
  if (sign.shownButtons != 0) {
    game.screen.PutImage(kMousePictureLeft, kMousePictureTop, sign.under, PutAction::Pset);
  }
  sign = {};
}

}  // namespace pimu
