#pragma once
// The speech-speed set-up screen ("/SPEED").
#include "game_record/game.h"

namespace pimu {

enum class SpeedSetupMode {
  Screen = 1,   // draws the screen and plays the test sentence for ever (never returns)
  KeyStep = 2,  // one key step after a chunk of the test sample
};
void SpeedSetup(Game& game, SpeedSetupMode mode, i16& speed, i16& delayCount);

}  // namespace pimu
