#pragma once
// The calibrated pause: units of DelayCount passes of the empty loop.
#include "game_record/game.h"

namespace pimu {

// Polls the input once while PendingKey is empty, then counts units * DelayCount passes.
void Delay(Game& game, int units);

// A phase at full pace: every Delay takes no time (DelayCount 0) until the pauses come back,
// their length taken again from SavedDelayCount.
inline void SkipPauses(Game& game) {
  game.DelayCount = 0;
}
inline void RestorePauses(Game& game) {
  game.DelayCount = game.SavedDelayCount;
}

}  // namespace pimu
