/*
 * Ties wall time to virtual time through a single anchor pair, which a stall or a sound position
 * replaces.
 */
#include "hosts/pace_clock.h"

namespace pimu {

void PaceClock::Anchor(VirtualTime v, std::int64_t wall) {
  anchored_ = true;
  anchorVirtual_ = v;
  anchorWall_ = wall;
}

bool PaceClock::Resync(VirtualTime now, std::int64_t wall) {
  // A lag of exactly kStall keeps the anchor, and so does an anchored game ahead of the clock,
  // whose lag is negative.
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

#include <chrono>

namespace pimu {

std::int64_t WallClockNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace pimu
