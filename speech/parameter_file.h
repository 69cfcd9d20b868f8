#pragma once
// The parameter file "Pimu.par": option letters, three figure variants, face colour,
// DelayCount and SpeechSpeed.
#include <string_view>

#include "record/game.h"

namespace pimu {

// Reads the seven values when the file exists (values taken as they are, see the note there).
void ReadParameterFile(Game& game);
// Empties the file and writes: an empty line, 0, 0, 0, 15, delayCount, speechSpeed.
void WriteParameterFile(Game& game, std::string_view name, int delayCount, int speechSpeed);

}  // namespace pimu
