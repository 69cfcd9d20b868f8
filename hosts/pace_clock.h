#pragma once
// Holds the virtual clock to the wall clock: from an anchor on, one virtual second passes per
// wall second. A game that falls far behind (the host stalled, the window was held) starts again
// from where it is instead of racing through the lost time.
#include <cstdint>
#include <optional>

#include "pc/virtual_time.h"

namespace pimu {

class PaceClock {
 public:
  // Falling behind by more than this counts as a stall.
  static constexpr VirtualTime kStall = 250'000'000;

  // From now on virtual time v belongs to wall time wall (both in nanoseconds).
  void Anchor(VirtualTime v, std::int64_t wall);
  bool Anchored() const { return anchored_; }
  // The virtual time that the wall clock has reached.
  VirtualTime Allowed(std::int64_t wall) const { return anchorVirtual_ + (wall - anchorWall_); }
  // Re-anchors at (now, wall) when not anchored yet or after a stall; true when it did.
  bool Resync(VirtualTime now, std::int64_t wall);
  // Where virtual time may be at wall time wall for a game at now: bySound when the sound being
  // played says so (the clock anchors there, so it goes on smoothly should the sound stop), else
  // the wall clock.
  VirtualTime Follow(VirtualTime now, std::int64_t wall, std::optional<VirtualTime> bySound);

 private:
  bool anchored_ = false;
  VirtualTime anchorVirtual_ = 0;
  std::int64_t anchorWall_ = 0;
};

}  // namespace pimu

namespace pimu {

// The host's steady clock in nanoseconds.
std::int64_t WallClockNanos();

}  // namespace pimu
