/*
 * Hands the game's mouse calls to the machine and narrows the results to 16 bits. Showing and
 * hiding both go through MouseCursor, which records the wish in MouseShown, so the input poll can
 * tell whether there is a pointer to hide.
 */
#include "input/mouse.h"

namespace pimu {

void MouseReset(Game& game, i16& present) {
  present = game.machine.MouseReset() ? static_cast<i16>(-1) : static_cast<i16>(0);
}

void MouseSetPosition(Game& game, int x, int y) {
  game.machine.MouseSetPosition(x, y);
}

void MouseRead(Game& game, i16& x, i16& y, i16& buttons) {
  int mx = 0, my = 0, b = 0;
  game.machine.MouseRead(mx, my, b);
  // With a button held the driver is asked once more and that reading counts.
  if (b > 0) game.machine.MouseRead(mx, my, b);
  x = static_cast<i16>(mx);
  y = static_cast<i16>(my);
  buttons = static_cast<i16>(b);
}

void MouseSetRange(Game& game, int xmin, int xmax, int ymin, int ymax) {
  game.machine.MouseSetRange(xmin, xmax, ymin, ymax);
}

void MouseCursor(Game& game, i16& flag) {
  // Kept before flag is overwritten with the function number: hiding stores 0 here and hands back
  // 2.
  game.MouseShown = flag;
  bool show = flag != 0;
  game.machine.MouseShowPointer(show);
  flag = show ? 1 : 2;
}

void ShowMouse(Game& game) {
  i16 flag = 1;
  MouseCursor(game, flag);
}

void HideMouse(Game& game) {
  i16 flag = 0;
  MouseCursor(game, flag);
}

}  // namespace pimu
