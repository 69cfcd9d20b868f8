/*
 * Finds the earliest start in a stretch by taking the minimum over the tones, streams and level
 * changes of its slice.
 */
#include "platform/sdl/quiet_sound.h"

#include <algorithm>

namespace pimu {

std::optional<VirtualTime> FirstSoundFrom(const SoundTimeline& timeline, VirtualTime from,
                                          VirtualTime to) {
  if (to <= from) return std::nullopt;
  SoundSlice slice = timeline.Slice(from, to);
  std::optional<VirtualTime> first;
  auto consider = [&](VirtualTime start) {
    // With from 100, a tone begun at 50 counts as 100; a start at to is left out.
    VirtualTime at = std::max(start, from);
    if (at < to && (!first || at < *first)) first = at;
  };
  for (const ToneEvent& tone : slice.tones) consider(tone.start);
  for (const BitStreamEvent& stream : slice.streams) consider(stream.start);
  for (const LineLevelEvent& level : slice.levels) consider(level.at);
  return first;
}

}  // namespace pimu
