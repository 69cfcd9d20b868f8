/*
 * Builds a Game on the caller's machine and runs it there.
 */
#include "app/play.h"

#include "app/startup.h"
#include "game_record/game.h"

namespace pimu {

void Play(Machine& machine) {
  Game game(machine);
  RunProgram(game);
}

}  // namespace pimu
