#pragma once
// Where the sound being heard stands: the clock a host paces the game by while it plays sound.
// The window's audio device and the page's player each keep one.
#include <cstdint>
#include <optional>

#include "pc/virtual_time.h"

namespace pimu {

class AudioClock {
 public:
  // A report older than this is stale: the device or the player has stopped asking.
  static constexpr std::int64_t kStale = 250'000'000;

  virtual ~AudioClock() = default;
  // The virtual time of the sound being played at wall time wallNanos; nothing without a recent
  // report.
  virtual std::optional<VirtualTime> PlayingAt(std::int64_t wallNanos) const = 0;
  // How far ahead of the playing position the game should run.
  virtual VirtualTime Lead() const = 0;
  // The game's sound timeline may be pruned before this time.
  virtual VirtualTime KeepFrom() const = 0;
};

}  // namespace pimu
