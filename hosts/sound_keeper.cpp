/*
 * Trims the sound timeline now and then, or renders it whole to a file at the end.
 */
#include "hosts/sound_keeper.h"

#include <algorithm>

#include "hosts/audio_render.h"

namespace pimu {

void SoundKeeper::Forget(SoundTimeline& timeline, VirtualTime now, VirtualTime keepFrom) {
  if (!audioFile_.empty() || now - lastPrune_ < kPruneEvery) return;
  lastPrune_ = now;
  // With now at 5 s and keepFrom at 4.5 s, the cut is at 4 s.
  timeline.PruneBefore(std::min(keepFrom, now - kPruneEvery));
}

void SoundKeeper::Finish(const SoundTimeline& timeline, VirtualTime now) const {
  if (!audioFile_.empty()) RenderToWav(timeline, now, audioFile_);
}

}  // namespace pimu
