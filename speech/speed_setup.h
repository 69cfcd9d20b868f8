#pragma once
// The speech-speed set-up screen ("/SPEED").
#include "record/game.h"

namespace pimu {

// mode 1: draws the screen and plays the test sentence for ever (never returns).
// mode 2: one key step after a chunk of the test sample.
void SpeedSetup(Game& game, int mode, i16& speed, i16& delayCount);

}  // namespace pimu
