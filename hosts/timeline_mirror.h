#pragma once
// The audio thread's own copy of the sound timeline. The game's timeline is final only up to the
// present moment (a tone sounding now may still be cut by a held interrupt), so the copy takes
// over what is final, round by round: new tones, streams and line levels that begin before the
// limit, and the cut of a tone it already holds. The copy belongs to the backend, so the audio
// thread never reads anything the game owns.
#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

class TimelineMirror {
 public:
  // Takes over what source holds before limit (limits only grow).
  void Sync(const SoundTimeline& source, VirtualTime limit);
  // What the audio thread renders.
  const SoundTimeline& Copy() const { return copy_; }
  // Drops from the copy what is over before t.
  void PruneBefore(VirtualTime t) { copy_.PruneBefore(t); }
  VirtualTime Limit() const { return copied_; }
  // Where the last sound taken over ends (a change of the speaker line counts as a sound); kept
  // when what it belongs to is pruned.
  VirtualTime LastSoundEnd() const { return lastSoundEnd_; }

 private:
  SoundTimeline copy_;
  VirtualTime copied_ = 0;
  VirtualTime lastSoundEnd_ = 0;
  bool first_ = true;
  bool haveOpenTone_ = false;
  ToneEvent openTone_;  // the last tone copied; only this one can still be cut
};

}  // namespace pimu
