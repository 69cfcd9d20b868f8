/*
 * Collects changed pixels as one bounding box per tile of a fixed grid and turns the marked tiles
 * into a short list of rectangles. AddSpan and Add clip their input and split it at tile borders,
 * and Take reads the grid row by row, empties it and hands the rectangles to JoinParts. Because
 * tiles keep only bounds, the result may cover unchanged pixels but leaves out no marked one.
 */
#include "hosts/changed_parts.h"

#include <algorithm>
#include <cstddef>

namespace pimu {
namespace {

// Two parts are joined when the rectangle around both holds at most this many pixels more than
// they do: about what handing one more part to a port costs.
constexpr long long kJoinAllowance = 64 * 64;

// Widened before multiplying, so the product is not limited to int; an empty rectangle counts as
// 0.
long long Area(PixelRect r) {
  return r.Empty() ? 0 : static_cast<long long>(r.w) * r.h;
}

// Both corners are included, hence the + 1: left 3 and right 3 give width 1. Callers pass only
// marked tiles, as unmarked bounds would give a negative size.
PixelRect Corners(int left, int top, int right, int bottom) {
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

ChangedParts::ChangedParts() = default;

void ChangedParts::AddSpan(int y, int first, int last) {
  // Called for every stroke on every row compared, so it marks the tiles directly.
  first = std::max(first, 0);
  last = std::min(last, Screen::kWidth - 1);
  // Mark does not check its tile index, so whatever lies off the screen has to be dropped here.
  if (y < 0 || y >= Screen::kHeight || first > last) return;
  for (int column = first / kTileWidth; column <= last / kTileWidth; ++column) {
    // A span 30 to 70 on row 20 marks 30-31, 32-63 and 64-70 in tile row 1.
    Mark(column, y / kTileHeight, std::max(first, column * kTileWidth), y,
         std::min(last, (column + 1) * kTileWidth - 1), y);
  }
}

void ChangedParts::Add(PixelRect rect) {
  rect = Intersection(rect, {0, 0, Screen::kWidth, Screen::kHeight});
  if (rect.Empty()) return;
  const int right = rect.x + rect.w - 1, bottom = rect.y + rect.h - 1;
  for (int row = rect.y / kTileHeight; row <= bottom / kTileHeight; ++row) {
    const int top = std::max(rect.y, row * kTileHeight);
    const int below = std::min(bottom, (row + 1) * kTileHeight - 1);
    for (int column = rect.x / kTileWidth; column <= right / kTileWidth; ++column) {
      Mark(column, row, std::max(rect.x, column * kTileWidth), top,
           std::min(right, (column + 1) * kTileWidth - 1), below);
    }
  }
}

PixelRect ChangedParts::Around() const {
  PixelRect around;
  if (empty_) return around;
  for (const Bounds& b : tiles_) {
    if (b.Marked()) around = Union(around, Corners(b.left, b.top, b.right, b.bottom));
  }
  return around;
}

FrameParts ChangedParts::Take(int top) {
  FrameParts parts;
  if (empty_) return parts;
  // The runs of changed tiles in each row of tiles; a run under one that spans the same
  // columns of tiles (the sides of a box, a bar) goes on the same part.
  struct Run {
    int first, last;
    std::size_t part;
  };
  std::vector<Run> above, here;
  for (int row = 0; row < kRows; ++row) {
    here.clear();
    for (int column = 0; column < kColumns;) {
      const Bounds& start = tiles_[static_cast<std::size_t>(row) * kColumns + column];
      if (!start.Marked()) {
        ++column;
        continue;
      }
      PixelRect run;
      const int first = column;
      for (; column < kColumns; ++column) {
        Bounds& b = tiles_[static_cast<std::size_t>(row) * kColumns + column];
        if (!b.Marked()) break;
        run = Union(run, Corners(b.left, b.top, b.right, b.bottom));
        // Emptied as it is read, so the next Take starts afresh.
        b = Bounds{};
      }
      const int last = column - 1;
      // Only the row of tiles directly above counts. A box outline gives four parts: the top bar,
      // two sides that grow downwards, and the bottom bar, whose columns match neither side.
      auto same = std::find_if(above.begin(), above.end(),
                               [&](const Run& r) { return r.first == first && r.last == last; });
      if (same != above.end()) {
        parts[same->part] = Union(parts[same->part], run);
        here.push_back({first, last, same->part});
      } else {
        parts.push_back(run);
        here.push_back({first, last, parts.size() - 1});
      }
    }
    std::swap(above, here);
  }
  empty_ = true;
  JoinParts(parts, kMostParts);
  for (PixelRect& part : parts) part.y += top;
  return parts;
}

void JoinParts(FrameParts& parts, int most) {
  while (parts.size() >= 2) {
    std::size_t bestA = 0, bestB = 1;
    long long bestExtra = -1;
    for (std::size_t a = 0; a < parts.size(); ++a) {
      for (std::size_t b = a + 1; b < parts.size(); ++b) {
        const long long extra = Area(Union(parts[a], parts[b])) - Area(parts[a]) - Area(parts[b]);
        if (bestExtra < 0 || extra < bestExtra) {
          bestExtra = extra;
          bestA = a;
          bestB = b;
        }
      }
    }
    // Two 10 by 10 parts side by side, 100 pixels apart, cost 1200 - 200 = 1000 extra pixels and
    // are joined.
    if (bestExtra > kJoinAllowance && parts.size() <= static_cast<std::size_t>(most)) return;
    parts[bestA] = Union(parts[bestA], parts[bestB]);
    // bestA is below bestB, so erasing leaves the joined part in place. Costs are then worked out
    // anew, since it has grown.
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
}

long long PartsArea(const FrameParts& parts) {
  long long area = 0;
  for (const PixelRect& part : parts) area += Area(part);
  return area;
}

PixelRect PartsAround(const FrameParts& parts) {
  PixelRect around;
  for (const PixelRect& part : parts) around = Union(around, part);
  return around;
}

}  // namespace pimu
