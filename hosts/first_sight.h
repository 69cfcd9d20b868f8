#pragma once
// The start before anything is shown or heard (the calibration's two seconds of virtual time
// on a black screen): nobody can tell how fast it passes, so the window and the page run it as
// fast as they can and hold virtual time to the wall clock only from the first picture or sound
// on. The virtual timeline itself, and with it every trace, stays as it is.
#include "hosts/shown_picture.h"
#include "pc/sound_timeline.h"

namespace pimu {

// Whether the first thing to see or hear has come: a picture other than black was taken, or a
// sound was recorded.
inline bool FirstSightCame(const ShownPicture& shown, const SoundTimeline& timeline) {
  return shown.ShownAnything() || timeline.LastEnd() > 0;
}

}  // namespace pimu
