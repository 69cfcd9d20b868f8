#include "speech/parameter_file.h"

#include <algorithm>

namespace pimu {

void ReadParameterFile(Game& game) {
  Machine& m = game.machine;
  if (!m.FileExists("Pimu.par")) return;
  m.Files().OpenTextFile("Pimu.par", FileMode::Read);
  game.OptionString = m.Files().ReadField();
  for (i16& variant : game.FigureVariants) variant = m.Files().ReadNumber();
  game.FaceColour = m.Files().ReadNumber();
  game.DelayCount = m.Files().ReadNumber();
  game.SpeechSpeed = m.Files().ReadNumber();
  m.Files().CloseTextFile();
  // The file may have been edited by hand. A speed outside the range of the set-up screen and
  // the speed keys makes a line take minutes (0 or less would even wait 65,536 passes a bit),
  // and a huge count makes every pause endless: both are held to what the game itself sets.
  game.SpeechSpeed = std::clamp(game.SpeechSpeed, kFastestSpeechSpeed, kSlowestSpeechSpeed);
  game.DelayCount = std::min(game.DelayCount, kLargestDelayCount);
}

void WriteParameterFile(Game& game, std::string_view name, int delayCount, int speechSpeed) {
  Machine& m = game.machine;
  m.Files().OpenTextFile(name, FileMode::Write);
  m.Files().WriteLine("");
  m.Files().WriteNumberLine(0);
  m.Files().WriteNumberLine(0);
  m.Files().WriteNumberLine(0);
  m.Files().WriteNumberLine(15);
  m.Files().WriteNumberLine(delayCount);
  m.Files().WriteNumberLine(speechSpeed);
  m.Files().CloseTextFile();
}

}  // namespace pimu
