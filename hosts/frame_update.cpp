#include "hosts/frame_update.h"

#include <algorithm>
#include <cstring>

namespace pimu {
namespace {

// One frame row's pixels from column first on, each repeated scale times, into out (count
// window pixels, the first of them the first of column first's copies).
void EnlargeRow(const std::uint32_t* source, int first, int scale, std::uint32_t* out, int count) {
  const std::uint32_t* from = source + first;
  switch (scale) {
    case 1:
      std::memcpy(out, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
      return;
    case 2: {
      // The common window on today's screens: two words for every pixel.
      int pairs = count / 2;
      for (int i = 0; i < pairs; ++i) out[2 * i] = out[2 * i + 1] = from[i];
      if (count % 2 != 0) out[count - 1] = from[pairs];
      return;
    }
    default:
      for (int done = 0; done < count; done += scale, ++from) {
        std::fill_n(out + done, std::min(scale, count - done), *from);
      }
      return;
  }
}

}  // namespace

PixelRect EnlargeInto(const std::vector<std::uint32_t>& frame, PixelRect part, PixelRect picture,
                      int scale, PixelTarget target) {
  int x0 = std::max(picture.x + part.x * scale, 0);
  int y0 = std::max(picture.y + part.y * scale, 0);
  int x1 = std::min(picture.x + (part.x + part.w) * scale, target.width);
  int y1 = std::min(picture.y + (part.y + part.h) * scale, target.height);
  if (x0 >= x1 || y0 >= y1) return {};
  // A picture that sticks out on the left starts within a pixel's copies.
  int firstColumn = (x0 - picture.x) / scale;
  int lead =
      std::min((x0 - picture.x) % scale == 0 ? 0 : scale - (x0 - picture.x) % scale, x1 - x0);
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
    std::fill_n(row + x0, lead, source[firstColumn]);
    EnlargeRow(source, firstColumn + (lead > 0 ? 1 : 0), scale, row + x0 + lead, x1 - x0 - lead);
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
