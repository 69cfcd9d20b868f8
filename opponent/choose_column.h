#pragma once
// How the monkey chooses a column. Reads the board, never changes it.
#include "record/game.h"

namespace pimu {

// column 1-6 with an empty top cell; reason: the reason code of the choice.
void ChooseColumn(Game& game, i16& column, i16& reason);

}  // namespace pimu
