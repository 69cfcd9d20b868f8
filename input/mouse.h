#pragma once
// The mouse driver as the game calls it.
#include "game_record/game.h"

namespace pimu {

// present: non-zero when a driver is installed. The pointer is hidden afterwards.
void MouseReset(Game& game, i16& present);
void MouseSetPosition(Game& game, int x, int y);
// When a button is held the driver is read a second time and that reading is returned.
void MouseRead(Game& game, i16& x, i16& y, i16& buttons);
void MouseSetRange(Game& game, int xmin, int xmax, int ymin, int ymax);
// flag != 0 shows the pointer, 0 hides it. MouseShown = flag on entry; flag becomes the driver
// function used (1 show, 2 hide).
void MouseCursor(Game& game, i16& flag);
// Shorthand for MouseCursor with a temporary flag.
void ShowMouse(Game& game);
void HideMouse(Game& game);

}  // namespace pimu
