#pragma once
// Tells a picture that only flips between two states, faster than a screen shows pictures (the
// name prompt's frame changes colour at every pass of its loop), from one that shows something
// new. A flip still goes to the screen, but it is not news: the host loop need not look again at
// once for it, so a blinking prompt wakes the host as seldom as a still picture.
//
// A change is a flip when it covers the same part as the two changes before it and puts back
// what was there before the last one. The flipping begins after a few quick flips in a row (the
// monkey's blinking eyes or mouth never flip that fast) and lasts while the flips go on at any
// pace; any other change ends it.
#include <cstdint>
#include <vector>

#include "pc/pixel_rect.h"
#include "pc/virtual_time.h"

namespace pimu {

class FlipWatch {
 public:
  // Flips this close to each other begin the flipping...
  static constexpr VirtualTime kQuickFlip = 40'000'000;
  static constexpr int kQuickFlipsToBegin = 3;
  // ...and flips this far apart still keep it up (a host looks less often meanwhile).
  static constexpr VirtualTime kSlowestFlip = 250'000'000;
  // Larger changes are never taken for flips (nor copied to find out).
  static constexpr int kLargestFlip = 160 * 120;

  // The frame (frameWidth pixels a row) changed inside changed at virtual time now. Returns true
  // while the picture flips.
  bool Changed(const std::vector<std::uint32_t>& frame, int frameWidth, PixelRect changed,
               VirtualTime now);
  bool Flipping() const { return flipping_; }

 private:
  struct State {
    PixelRect part;
    std::vector<std::uint32_t> pixels;  // the frame inside part after the change
  };
  void Forget();

  State last_, beforeLast_;
  std::vector<std::uint32_t> spare_;  // the buffer of the state dropped last
  VirtualTime lastChange_ = 0;
  int quickFlips_ = 0;
  bool flipping_ = false;
};

}  // namespace pimu
