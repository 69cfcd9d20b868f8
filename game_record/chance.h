#pragma once
// A chance event of the game: true with the odds times in outOf, drawn as the game always draws
// them (NextRandom() * outOf < times), so the same draws give the same events.
#include "game_record/game.h"

namespace pimu {

inline bool Chance(Game& game, double times, double outOf) {
  return game.machine.NextRandom() * outOf < times;
}

}  // namespace pimu
