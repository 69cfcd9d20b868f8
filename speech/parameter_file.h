#pragma once
// The parameter file "Pimu.par": option letters, three figure variants, face colour,
// DelayCount and SpeechSpeed.
#include <string_view>

#include "game_record/game.h"

namespace pimu {

// The largest DelayCount the game itself sets: the speed keys at speed 40 in mimed speech
// (40 x 130). It is five times the reference machine's calibrated 1,040, so no pause lasts more
// than five times as long as it did there.
constexpr i16 kLargestDelayCount = kSlowestSpeechSpeed * 130;

// Reads the seven values when the file exists. SpeechSpeed is held to 1-40 and DelayCount to at
// most kLargestDelayCount; a count of 0 or less stays (every delay then returns at once).
void ReadParameterFile(Game& game);
// Empties the file and writes: an empty line, 0, 0, 0, 15, delayCount, speechSpeed.
void WriteParameterFile(Game& game, std::string_view name, int delayCount, int speechSpeed);

}  // namespace pimu
