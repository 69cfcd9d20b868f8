#pragma once
// The high-score screen, through which the program normally ends.
#include "record/game.h"

namespace pimu {

// mode 0 after a series (rates it, may take a name, ends the program), 1 the list page of the
// title loop (returns), 2 quit by Esc (ends the program).
void HighScoreScreen(Game& game, i16& monkeyWins, i16& childWins, int mode);

}  // namespace pimu
