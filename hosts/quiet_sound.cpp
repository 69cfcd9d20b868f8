/*
 * Decides when the sound device closes and opens again. SwitchAudio closes an open device by how
 * far playback is past the last sound; for a closed one it asks FirstSoundFrom where the timeline
 * sounds next.
 */
#include "hosts/quiet_sound.h"

#include <algorithm>

namespace pimu {

std::optional<VirtualTime> FirstSoundFrom(const SoundTimeline& timeline, VirtualTime from,
                                          VirtualTime to) {
  if (to <= from) return std::nullopt;
  SoundSlice slice = timeline.Slice(from, to);
  std::optional<VirtualTime> first;
  auto consider = [&](VirtualTime start) {
    // A sound begun at 3 counts as 5 when from is 5; one that starts at to is left for a later
    // call.
    VirtualTime at = std::max(start, from);
    if (at < to && (!first || at < *first)) first = at;
  };
  for (const ToneEvent& tone : slice.tones) consider(tone.start);
  for (const BitStreamEvent& stream : slice.streams) consider(stream.start);
  for (const LineLevelEvent& level : slice.levels) consider(level.at);
  return first;
}

AudioSwitch SwitchAudio(const SoundTimeline& timeline, VirtualTime lastSoundEnd, bool open,
                        std::optional<VirtualTime> playing, VirtualTime quietFrom,
                        VirtualTime now) {
  // Playback at 7 s after a last sound that ended at 5 s closes the device.
  if (open) {
    // What has been played is old enough to be pruned already: the end of the last sound tells.
    if (!playing || *playing - lastSoundEnd < kQuietBeforeClosing) return {};
    return {AudioSwitch::Kind::Close, *playing};
  }
  if (std::optional<VirtualTime> next = FirstSoundFrom(timeline, quietFrom, now)) {
    return {AudioSwitch::Kind::Open, *next};
  }
  return {};
}

}  // namespace pimu
