#pragma once
// The parameter file "Pimu.par": option letters, three figure variants, face colour,
// DelayCount and SpeechSpeed.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game_record/game.h"

namespace pimu {

// The largest DelayCount the game itself sets: the speed keys at speed 40 in mimed speech
// (40 x 130). It is five times the reference machine's calibrated 1,040, so no pause lasts more
// than five times as long as it did there.
constexpr i16 kLargestDelayCount = kSlowestSpeechSpeed * 130;

// The values of the file as they stand.
struct Parameters {
  std::string OptionString;
  std::array<i16, 3> FigureVariants{};
  i16 FaceColour = 0;
  i16 DelayCount = 0;
  i16 SpeechSpeed = 0;
};

// The seven values from the file's text: line 1 as a field, six numbers. Nothing when the text
// ends before the last of them.
std::optional<Parameters> ParseParameterFile(std::string text);

// Reads the seven values when the file exists. A file that cannot be read or ends early is set
// aside as "Pimu.par.defekt-N" and the calibrated values stay; the parent is told once
// (FileNotices, the terminal). SpeechSpeed is held to 1-40 and DelayCount to at
// most kLargestDelayCount; a count of 0 or less stays (every delay then returns at once).
void ReadParameterFile(Game& game);
// Empties the file and writes: an empty line, 0, 0, 0, 15, delayCount, speechSpeed.
void WriteParameterFile(Game& game, std::string_view name, int delayCount, int speechSpeed);

}  // namespace pimu
