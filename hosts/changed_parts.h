#pragma once
// The pixels of a picture that changed, gathered tile by tile and handed on as a few rectangles:
// a wipe's box outlines cost their thin strips along the edges, not the whole box they frame,
// while a small change stays one rectangle.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/pixel_rect.h"
#include "pc/screen.h"

namespace pimu {

using FrameParts = std::vector<PixelRect>;

class ChangedParts {
 public:
  static constexpr int kTileWidth = 32;
  static constexpr int kTileHeight = 16;
  // Beyond this many rectangles the ones that cost least together are joined: every part has
  // its own cost in each port (a call into the window system, a drawing on the page).
  static constexpr int kMostParts = 8;

  ChangedParts();
  // Pixels first to last (included) of row y changed.
  void AddSpan(int y, int first, int last);
  void Add(PixelRect rect);
  bool Empty() const { return empty_; }
  // The rectangle around every changed pixel (empty when none).
  PixelRect Around() const;
  // The changed pixels covered by at most kMostParts rectangles, each shifted down by top; then
  // nothing is changed any more.
  FrameParts Take(int top = 0);

 private:
  static constexpr int kColumns = (Screen::kWidth + kTileWidth - 1) / kTileWidth;
  static constexpr int kRows = (Screen::kHeight + kTileHeight - 1) / kTileHeight;
  // The changed pixels within one tile, corners included (in picture pixels); nothing while
  // right < left.
  struct Bounds {
    std::int16_t left = Screen::kWidth, top = Screen::kHeight, right = -1, bottom = -1;
    bool Marked() const { return right >= left; }
  };
  void Mark(int column, int row, int left, int top, int right, int bottom) {
    Bounds& b = tiles_[static_cast<std::size_t>(row) * kColumns + column];
    b.left = static_cast<std::int16_t>(std::min<int>(b.left, left));
    b.top = static_cast<std::int16_t>(std::min<int>(b.top, top));
    b.right = static_cast<std::int16_t>(std::max<int>(b.right, right));
    b.bottom = static_cast<std::int16_t>(std::max<int>(b.bottom, bottom));
    empty_ = false;
  }
  std::array<Bounds, kColumns * kRows> tiles_{};
  bool empty_ = true;
};

// Joins parts whose rectangle around both holds few more pixels than the two (so a small change
// drawn as a few strokes is one part again), and then the cheapest pairs until at most most are
// left.
void JoinParts(FrameParts& parts, int most);

// The number of pixels the parts cover (counting overlaps twice).
long long PartsArea(const FrameParts& parts);
// The rectangle around all the parts (empty when there are none).
PixelRect PartsAround(const FrameParts& parts);

}  // namespace pimu
