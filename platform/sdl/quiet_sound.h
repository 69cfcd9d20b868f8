#pragma once
// Where the next sound begins in a stretch of the timeline: the audio device is closed while
// all is quiet and opened again at the next sound.
#include <optional>

#include "platform/sound_timeline.h"
#include "platform/virtual_time.h"

namespace pimu {

// The first moment at or after from, and before to, at which a tone or a stream sounds or the
// speaker line changes (something under way at from counts from from); nothing when all of
// [from, to) is quiet.
std::optional<VirtualTime> FirstSoundFrom(const SoundTimeline& timeline, VirtualTime from,
                                          VirtualTime to);

}  // namespace pimu
