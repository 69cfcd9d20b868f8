#pragma once
// The whole match screen, drawn while the display is blanked.
#include "game_record/game.h"

namespace pimu {

void DrawMatchScene(Game& game, i16& collar, i16& shirt, i16& headgear, i16& x, i16& y,
                    i16& faceColour);
void DrawTable(Game& game, int y);

}  // namespace pimu
