#pragma once
// The audio device is closed while all is quiet (its thread would wake every buffer for
// silence) and opened again where the next sound begins, so nothing of it is lost.
#include <optional>

#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

// How long the sound played must have been quiet before the device closes.
inline constexpr VirtualTime kQuietBeforeClosing = 2 * kNanosPerSecond;

// The first moment at or after from, and before to, at which a tone or a stream sounds or the
// speaker line changes (something under way at from counts from from); nothing when all of
// [from, to) is quiet.
std::optional<VirtualTime> FirstSoundFrom(const SoundTimeline& timeline, VirtualTime from,
                                          VirtualTime to);

struct AudioSwitch {
  enum class Kind { Stay, Close, Open } kind = Kind::Stay;
  // Close: everything before this has been played. Open: the device plays from here on.
  VirtualTime at = 0;
};

// What the device does when the game has written the sound up to now and the last sound ends
// at lastSoundEnd. While the device is open, playing is the position being played (nothing when
// the device has not asked yet); while it is closed, everything before quietFrom has been played
// and timeline still holds everything after it.
AudioSwitch SwitchAudio(const SoundTimeline& timeline, VirtualTime lastSoundEnd, bool open,
                        std::optional<VirtualTime> playing, VirtualTime quietFrom, VirtualTime now);

}  // namespace pimu
