#pragma once
// The start-up calibration of the delay loop and the speech speed.
#include "game_record/game.h"

namespace pimu {

// Counts clock readings for 1.99 s; sets DelayCount, SavedDelayCount, SpeechSpeed; seeds random.
void Calibrate(Game& game);

}  // namespace pimu
