#include "hosts/frame_update.h"

#include <algorithm>
#include <cstring>

namespace pimu {

std::optional<PixelRect> ChangedRect(const std::vector<std::uint32_t>& before,
                                     const std::vector<std::uint32_t>& after) {
  int top = -1, bottom = -1, left = kFrameWidth, right = -1;
  for (int y = 0; y < kFrameHeight; ++y) {
    const std::uint32_t* a = before.data() + static_cast<std::ptrdiff_t>(y) * kFrameWidth;
    const std::uint32_t* b = after.data() + static_cast<std::ptrdiff_t>(y) * kFrameWidth;
    if (std::memcmp(a, b, kFrameWidth * sizeof(std::uint32_t)) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = kFrameWidth - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) return std::nullopt;
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

PixelRect EnlargeInto(const std::vector<std::uint32_t>& frame, PixelRect part, PixelRect picture,
                      int scale, PixelTarget target) {
  int x0 = std::max(picture.x + part.x * scale, 0);
  int y0 = std::max(picture.y + part.y * scale, 0);
  int x1 = std::min(picture.x + (part.x + part.w) * scale, target.width);
  int y1 = std::min(picture.y + (part.y + part.h) * scale, target.height);
  if (x0 >= x1 || y0 >= y1) return {};
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    int fromTop = y - picture.y;
    // The rows of one frame row are alike: the first is drawn, the others copied from above.
    if (y > y0 && fromTop % scale != 0) {
      std::memcpy(row + x0, row - target.pitch + x0,
                  static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* source =
        frame.data() + static_cast<std::ptrdiff_t>(fromTop / scale) * kFrameWidth;
    for (int x = x0; x < x1;) {
      int column = (x - picture.x) / scale;
      int end = std::min(picture.x + (column + 1) * scale, x1);
      std::fill(row + x, row + end, source[column]);
      x = end;
    }
  }
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

namespace {

// The first output pixel (counted from the picture's edge) that shows frame pixel `source` or
// one after it, when `frameSize` frame pixels span `outSize` output pixels.
int FirstShowing(int source, int outSize, int frameSize) {
  return static_cast<int>((static_cast<std::int64_t>(source) * outSize + frameSize - 1) /
                          frameSize);
}

int FrameCoordinate(int fromEdge, int outSize, int frameSize) {
  return static_cast<int>(static_cast<std::int64_t>(fromEdge) * frameSize / outSize);
}

}  // namespace

PixelRect ScaleInto(const std::vector<std::uint32_t>& frame, PixelRect part, PixelRect picture,
                    PixelTarget target) {
  if (picture.w <= 0 || picture.h <= 0) return {};
  int x0 = std::max(picture.x + FirstShowing(part.x, picture.w, kFrameWidth), 0);
  int y0 = std::max(picture.y + FirstShowing(part.y, picture.h, kFrameHeight), 0);
  int x1 =
      std::min(picture.x + FirstShowing(part.x + part.w, picture.w, kFrameWidth), target.width);
  int y1 =
      std::min(picture.y + FirstShowing(part.y + part.h, picture.h, kFrameHeight), target.height);
  if (x0 >= x1 || y0 >= y1) return {};
  std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    columns[static_cast<std::size_t>(x - x0)] =
        FrameCoordinate(x - picture.x, picture.w, kFrameWidth);
  }
  int lastRow = -1;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    const int frameRow = FrameCoordinate(y - picture.y, picture.h, kFrameHeight);
    // Rows showing the same frame row are alike: copied from the one above.
    if (frameRow == lastRow) {
      std::memcpy(row + x0, row - target.pitch + x0,
                  static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
      continue;
    }
    lastRow = frameRow;
    const std::uint32_t* source =
        frame.data() + static_cast<std::ptrdiff_t>(frameRow) * kFrameWidth;
    for (int x = x0; x < x1; ++x) row[x] = source[columns[static_cast<std::size_t>(x - x0)]];
  }
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace pimu
