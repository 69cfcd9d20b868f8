#pragma once
// The title page picture.
#include "record/game.h"

namespace pimu {

void DrawTitlePicture(Game& game);

}  // namespace pimu
