#pragma once
// Mimed speech: what each character of a line does to the mouth and the speaker.
#include <string_view>
#include <vector>

namespace pimu {

enum class MimeKind {
  Mark,    // . , ! ? : a short pause, the mouth stays as it is
  Blank,   // the mouth closes into the face
  Letter,  // every other character: a mouth opening and a beep
};

struct MimeStep {
  MimeKind kind = MimeKind::Letter;
  double opening = 0;      // letters only
  bool drawMouth = false;  // the opening differs from the one drawn last
  int beepHertz = 0;       // letters only: the opening times 900
};

// How wide the mouth opens for an upper-cased character (1.0 for any character not listed).
double MouthOpening(char upper);

// The steps for a padded line. The remembered opening starts at 0 and is changed only by letters,
// so a letter after a blank redraws the mouth only when its opening differs from the letter
// before the blank.
std::vector<MimeStep> PlanMime(std::string_view padded);

}  // namespace pimu
