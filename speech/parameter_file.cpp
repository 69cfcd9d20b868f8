#include "speech/parameter_file.h"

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
  // A speed of 0 or less would make the speaker wait 65,536 passes a bit (or count down through
  // the whole 16-bit range): speech would hang for minutes. Such a value becomes 1, the end of
  // the range the speed keys offer.
  if (game.SpeechSpeed < 1) game.SpeechSpeed = 1;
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
