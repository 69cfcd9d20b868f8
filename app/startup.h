#pragma once
// The main sequence from the first step to the end of the program.
#include "game_record/game.h"

namespace pimu {

// Reads "Pimu_INI.TOK" into IntroTexts 1-30 (lines beyond the 30th are left unread).
void ReadIntroTexts(Game& game);

// Runs the program; ends by throwing ProgramEnd (pc/end.h), never by returning.
[[noreturn]] void RunProgram(Game& game);

}  // namespace pimu
