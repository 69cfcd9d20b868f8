#pragma once
// The wipe between pages: rings of black from the edge in and back out, music topped up between.
#include "game_record/game.h"

namespace pimu {

void ScreenWipe(Game& game);

}  // namespace pimu
