#include "speech/parameter_file.h"

#include <algorithm>
#include <utility>

#include "pc/text_reader.h"

namespace pimu {

namespace {

constexpr const char* kParameterFile = "Pimu.par";

}  // namespace

std::optional<Parameters> ParseParameterFile(std::string text) {
  TextReader reader(std::move(text));
  Parameters p;
  auto options = reader.ReadField();
  if (!options) return std::nullopt;
  p.OptionString = std::move(*options);
  for (i16* value : {&p.FigureVariants[0], &p.FigureVariants[1], &p.FigureVariants[2],
                     &p.FaceColour, &p.DelayCount, &p.SpeechSpeed}) {
    auto number = reader.ReadNumber();
    if (!number) return std::nullopt;
    *value = *number;
  }
  return p;
}

void ReadParameterFile(Game& game) {
  Machine& m = game.machine;
  if (!m.FileExists(kParameterFile)) return;
  FileText file = m.Files().ReadText(kParameterFile);
  std::optional<Parameters> p;
  if (file.outcome == ReadOutcome::Read) p = ParseParameterFile(std::move(file.text));
  if (!p) {
    // A damaged file stops nothing: it is set aside and the calibrated values stay.
    std::optional<std::string> aside = m.Files().SetAside(kParameterFile);
    std::string notice = std::string("Die Datei ") + kParameterFile +
                         " ist besch\x84"
                         "digt" +
                         (aside ? ". Sie liegt jetzt als " + *aside + " im Spielordner."
                                : " und l\x84sst sich nicht beiseitelegen.") +
                         " Pimu nimmt die gemessenen Werte.";
    m.Notice(notice);
    game.FileNotices.push_back(std::move(notice));
    return;
  }
  game.OptionString = p->OptionString;
  game.FigureVariants = p->FigureVariants;
  game.FaceColour = p->FaceColour;
  // The file may have been edited by hand. A speed outside the range of the set-up screen and
  // the speed keys makes a line take minutes (0 or less would even wait 65,536 passes a bit),
  // and a huge count makes every pause endless: both are held to what the game itself sets.
  game.SpeechSpeed = std::clamp(p->SpeechSpeed, kFastestSpeechSpeed, kSlowestSpeechSpeed);
  game.DelayCount = std::min(p->DelayCount, kLargestDelayCount);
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
