#pragma once
// The calibrated pause: units of DelayCount passes of the empty loop.
#include "record/game.h"

namespace pimu {

// Polls the input once while PendingKey is empty, then counts units * DelayCount passes.
void Delay(Game& game, int units);

}  // namespace pimu
