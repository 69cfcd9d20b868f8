#pragma once
// The main sequence from the first step to the end of the program.
#include "record/game.h"

namespace pimu {

// Runs the program; ends by throwing ProgramEnd (platform/end.h), never by returning.
[[noreturn]] void RunProgram(Game& game);

}  // namespace pimu
