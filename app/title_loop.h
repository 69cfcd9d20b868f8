#pragma once
// The intro and the title loop.
#include "game_record/game.h"

namespace pimu {

void Intro(Game& game);
void TitleLoop(Game& game);

}  // namespace pimu
