/*
 * Keeps the pixels of the last two changes and compares each new change with the older one. A
 * match counts as a flip, and enough quick ones in a row begin the flipping. An empty or too large
 * change clears this memory.
 */
#include "hosts/flip_watch.h"

#include <algorithm>
#include <utility>

namespace pimu {

void FlipWatch::Forget() {
  last_.part = beforeLast_.part = PixelRect{};
  quickFlips_ = 0;
  flipping_ = false;
}

bool FlipWatch::Changed(const std::vector<std::uint32_t>& frame, int frameWidth, PixelRect changed,
                        VirtualTime now) {
  if (changed.Empty() || changed.w * changed.h > kLargestFlip) {
    Forget();
    return false;
  }
  State state{changed, std::move(spare_)};
  state.pixels.resize(static_cast<std::size_t>(changed.w) * changed.h);
  for (int row = 0; row < changed.h; ++row) {
    const auto from = frame.begin() + (changed.y + row) * frameWidth + changed.x;
    std::copy(from, from + changed.w, state.pixels.begin() + row * changed.w);
  }
  const bool flip =
      changed == last_.part && changed == beforeLast_.part && state.pixels == beforeLast_.pixels;
  const VirtualTime since = now - lastChange_;
  // The oldest buffer is saved before the next move overwrites it.
  spare_ = std::move(beforeLast_.pixels);
  beforeLast_ = std::move(last_);
  last_ = std::move(state);
  lastChange_ = now;
  if (!flip) {
    quickFlips_ = 0;
    flipping_ = false;
  } else if (!flipping_ || since > kSlowestFlip) {
    // Changes A, B, A, B, A in quick succession: the third is the first flip, the fifth begins the
    // flipping.
    quickFlips_ = since <= kQuickFlip ? quickFlips_ + 1 : 0;
    flipping_ = quickFlips_ >= kQuickFlipsToBegin;
  }
  return flipping_;
}

}  // namespace pimu
