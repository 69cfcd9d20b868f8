#pragma once
// The whole game on a machine: what every host's main runs once it has made the machine.
#include "pc/machine.h"

namespace pimu {

// Plays until the program ends; ends by throwing ProgramEnd (pc/end.h), never by returning.
[[noreturn]] void Play(Machine& machine);

}  // namespace pimu
