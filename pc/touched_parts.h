#pragma once
// The parts of the screen that drawing touched since a backend last looked: a few rectangles, so
// that the outlines of a wipe's boxes are their four edges, not the whole boxes they frame, and a
// backend compares only the rows and columns that may have changed.
#include <array>
#include <cstddef>

#include "pc/pixel_rect.h"

namespace pimu {

class TouchedParts {
 public:
  // Nested box outlines need four parts (their top, bottom, left and right edges).
  static constexpr int kMostParts = 4;
  // A new rectangle joins the part it costs least with when the rectangle around both holds at
  // most this many pixels more than the two: about what looking at one part more costs.
  static constexpr long long kJoinAllowance = 32 * 32;

  TouchedParts() = default;
  explicit TouchedParts(PixelRect whole) { Add(whole); }

  // The rectangle was drawn on (an empty one adds nothing).
  void Add(PixelRect rect);
  bool Empty() const { return count_ == 0; }
  std::size_t size() const { return static_cast<std::size_t>(count_); }
  const PixelRect* begin() const { return parts_.data(); }
  const PixelRect* end() const { return parts_.data() + count_; }
  // The rectangle around every part (empty when there is none).
  PixelRect Around() const;
  // What lies within bounds.
  TouchedParts Within(PixelRect bounds) const;

 private:
  void JoinInto(int kept, PixelRect rect);
  void Remove(int at);

  std::array<PixelRect, kMostParts> parts_{};
  int count_ = 0;
};

}  // namespace pimu
