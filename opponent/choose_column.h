#pragma once
// How the monkey chooses a column. Reads the board, never changes it.
#include "game_record/game.h"
#include "opponent/move_choice.h"

namespace pimu {

// column 1-6 with an empty top cell; reason: why it was chosen.
void ChooseColumn(Game& game, i16& column, MoveReason& reason);

}  // namespace pimu
