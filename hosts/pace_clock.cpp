#include "hosts/pace_clock.h"

namespace pimu {

void PaceClock::Anchor(VirtualTime v, std::int64_t wall) {
  anchored_ = true;
  anchorVirtual_ = v;
  anchorWall_ = wall;
}

bool PaceClock::Resync(VirtualTime now, std::int64_t wall) {
  if (anchored_ && Allowed(wall) - now <= kStall) return false;
  Anchor(now, wall);
  return true;
}

VirtualTime PaceClock::Follow(VirtualTime now, std::int64_t wall,
                              std::optional<VirtualTime> bySound) {
  if (bySound) {
    Anchor(*bySound, wall);
    return *bySound;
  }
  Resync(now, wall);
  return Allowed(wall);
}

}  // namespace pimu

#include <algorithm>
#include <chrono>

namespace pimu {

int SleepMillis(VirtualTime ahead, std::optional<std::int64_t> presentIn, bool soundPlays) {
  constexpr std::int64_t kMilli = 1'000'000;
  std::int64_t nanos = presentIn ? std::min(ahead, *presentIn) : ahead;
  return static_cast<int>(std::clamp<std::int64_t>(
      (nanos + kMilli - 1) / kMilli, 1, soundPlays ? kLongestSleepWithSound : kLongestSleep));
}

std::int64_t WallClockNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace pimu
