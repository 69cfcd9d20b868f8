#pragma once
// The title page picture.
#include "app/game.h"

namespace pimu {

void DrawTitlePicture(Game& game);

}  // namespace pimu
