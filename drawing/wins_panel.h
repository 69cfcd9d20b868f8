#pragma once
// The wins panel at the lower left: both counts as segment digits.
#include "game_record/game.h"

namespace pimu {

// Counts above 99 are shown and written back as 99.
void ShowScore(Game& game, i16& monkeyWins, i16& childWins);

}  // namespace pimu
