/*
 * Copies a growing timeline round by round: each Sync asks for the slice since the last limit,
 * adds the events that begin in it, and shortens the last copied tone when the source has cut it.
 */
#include "hosts/timeline_mirror.h"

#include <algorithm>

namespace pimu {

void TimelineMirror::Sync(const SoundTimeline& source, VirtualTime limit) {
  // The first call goes through even at limit 0, so the starting line level is taken.
  if (limit <= copied_ && !first_) return;
  // One nanosecond back, so a tone cut right at the last limit is still seen.
  VirtualTime from = copied_ > 0 ? copied_ - 1 : 0;
  SoundSlice slice = source.Slice(from, limit);
  if (first_ && slice.levelAtStart) copy_.AddLevel({0, true});
  for (const ToneEvent& tone : slice.tones) {
    // What starts before copied_ came over in an earlier round; adding it again would double it.
    if (tone.start >= copied_) {
      copy_.AddTone(tone);
      lastSoundEnd_ = std::max(lastSoundEnd_, tone.end);
      openTone_ = tone;
      haveOpenTone_ = true;
    } else if (haveOpenTone_ && tone.start == openTone_.start && tone.end < openTone_.end) {
      copy_.CutTonesAt(tone.end);
      openTone_.end = tone.end;
    }
  }
  for (const BitStreamEvent& stream : slice.streams) {
    if (stream.start >= copied_) {
      copy_.AddStream(stream);
      lastSoundEnd_ = std::max(lastSoundEnd_, stream.End());
    }
  }
  for (const LineLevelEvent& level : slice.levels) {
    if (level.at >= copied_) {
      copy_.AddLevel(level);
      lastSoundEnd_ = std::max(lastSoundEnd_, level.at);
    }
  }
  first_ = false;
  copied_ = limit;
}

}  // namespace pimu
