#pragma once
// The intro, the title loop and the screen wipe.
#include "app/game.h"

namespace pimu {

void Intro(Game& game);
void TitleLoop(Game& game);
void ScreenWipe(Game& game);

}  // namespace pimu
