#pragma once
// The title page picture.
#include "game_record/game.h"

namespace pimu {

// Where the title page shows Pimu's face: the centre of his head.
inline constexpr int kTitleFaceX = 320;
inline constexpr int kTitleFaceY = 163;

// Pimu's smiling face with red curls, as the title page shows it (the program's icon too).
void DrawTitleFace(Game& game, int x, int y);

void DrawTitlePicture(Game& game);

}  // namespace pimu
