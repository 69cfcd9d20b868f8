#include "speech/parameter_file.h"

namespace pimu {

void ReadParameterFile(Game& game) {
  if (!game.machine.FileExists("Pimu.par")) return;
  GameFolder& f = game.machine.Files();
  f.OpenTextFile("Pimu.par", FileMode::Read);
  game.OptionString = f.ReadField();
  for (i16& variant : game.FigureVariants) variant = f.ReadNumber();
  game.FaceColour = f.ReadNumber();
  game.DelayCount = f.ReadNumber();
  game.SpeechSpeed = f.ReadNumber();
  f.CloseTextFile();
  // A speed of 0 or less would make the speaker wait 65,536 passes a bit (or count down through
  // the whole 16-bit range): speech would hang for minutes. Such a value becomes 1, the end of
  // the range the speed keys offer.
  if (game.SpeechSpeed < 1) game.SpeechSpeed = 1;
}

void WriteParameterFile(Game& game, std::string_view name, int delayCount, int speechSpeed) {
  GameFolder& f = game.machine.Files();
  f.OpenTextFile(name, FileMode::Write);
  f.WriteLine("");
  f.WriteNumberLine(0);
  f.WriteNumberLine(0);
  f.WriteNumberLine(0);
  f.WriteNumberLine(15);
  f.WriteNumberLine(delayCount);
  f.WriteNumberLine(speechSpeed);
  f.CloseTextFile();
}

}  // namespace pimu
