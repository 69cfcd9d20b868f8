/*
 * Polls the input first, even when units or DelayCount is 0 and no time is to pass.
 */
#include "input/delay.h"

#include "input/poll_input.h"

namespace pimu {

void Delay(Game& game, int units) {
  PollPending(game);
  if (units > 0 && game.DelayCount > 0) {
    game.machine.CountPasses(static_cast<long>(units) * game.DelayCount);
  }
}

}  // namespace pimu
