/*
 * Turns a line of text into one mime step per character, sorted after upper-casing into mark,
 * blank or letter; only letters carry an opening and a beep.
 */
#include "speech/mime_plan.h"

#include <cstring>

#include "pc/types.h"
#include "speech/word_wrap.h"

namespace pimu {

double MouthOpening(char upper) {
  if (upper == 'A') return 1.2;
  // strchr also finds the terminating zero, so without the guard '\0' would get 0.9 instead of
  // 1.0.
  if (upper != '\0' && std::strchr("IJSXY", upper)) return 0.9;
  if (upper != '\0' && std::strchr("CDLNRVWZ", upper)) return 0.8;
  if (upper != '\0' && std::strchr("OUQ", upper)) return 0.7;
  if (upper != '\0' && std::strchr("FGHKT", upper)) return 0.5;
  if (upper != '\0' && std::strchr("BMP", upper)) return 0.2;
  return 1.0;
}

std::vector<MimeStep> PlanMime(std::string_view padded) {
  std::vector<MimeStep> steps;
  steps.reserve(padded.size());
  double remembered = 0;
  for (char c : padded) {
    char upper = UpperCaseLetter(c);
    MimeStep step;
    if (upper != '\0' && std::strchr(".,!?:", upper)) {
      step.kind = MimeKind::Mark;
    } else if (upper == ' ') {
      step.kind = MimeKind::Blank;
    } else {
      step.kind = MimeKind::Letter;
      step.opening = MouthOpening(upper);
      // No opening is 0, so the first letter always draws the mouth; the second M of "MM" does
      // not.
      step.drawMouth = step.opening != remembered;
      step.beepHertz = RoundEven(step.opening * 900);
      remembered = step.opening;
    }
    steps.push_back(step);
  }
  return steps;
}

}  // namespace pimu
