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

// A scaled picture is drawn as if each screen pixel were enlarged by a large whole factor and each
// output pixel then took the average of the square it covers: every output pixel is the mean of
// the screen pixels under it, each weighted by the part of the output pixel it covers. Strokes
// keep the same width all along the picture and only their edges are shaded; where a screen
// pixel covers an output pixel whole, that pixel is shown unchanged, so at a whole factor the
// picture is exactly the enlarged one.
constexpr int kWeightBits = 8;
constexpr std::uint32_t kWholeWeight = 1u << kWeightBits;

// The screen pixels under each output pixel along one axis: output pixel i covers the screen
// pixels from first[i] on, with the weights weights[start[i]] to weights[start[i + 1] - 1], which
// add up to kWholeWeight.
struct AxisCover {
  std::vector<int> first, start;
  std::vector<std::uint32_t> weights;
  int widest = 1;  // the most screen pixels under one output pixel
  int Count(std::size_t i) const { return start[i + 1] - start[i]; }
  const std::uint32_t* Weights(std::size_t i) const { return weights.data() + start[i]; }
};

// Counted from the picture's edge, when `frameSize` screen pixels span `outSize` output pixels:
// the first output pixel that covers some of screen pixel `source`, and the first one that
// begins no earlier than screen pixel `source` does (every one before it covers some of the
// screen pixels before `source`).
int FirstCovering(int source, int outSize, int frameSize) {
  return static_cast<int>(static_cast<std::int64_t>(source) * outSize / frameSize);
}
int FirstAfter(int source, int outSize, int frameSize) {
  return static_cast<int>((static_cast<std::int64_t>(source) * outSize + frameSize - 1) /
                          frameSize);
}

// Output pixels from..to - 1 of outSize. Counted in 1/outSize of a screen pixel, output pixel i
// spans i * frameSize up to (i + 1) * frameSize and screen pixel j spans j * outSize up to
// (j + 1) * outSize, so the overlaps are whole numbers.
AxisCover CoverAlong(int from, int to, int outSize, int frameSize) {
  AxisCover cover;
  // Rounded as running totals, so that each output pixel's weights add up exactly.
  auto share = [frameSize](std::int64_t covered) {
    return static_cast<std::uint32_t>((covered * kWholeWeight + frameSize / 2) / frameSize);
  };
  for (int i = from; i < to; ++i) {
    const std::int64_t begin = static_cast<std::int64_t>(i) * frameSize;
    const std::int64_t end = begin + frameSize;
    int source = static_cast<int>(begin / outSize);
    std::uint32_t before = 0;
    // A sliver too thin to weigh anything is left out, so a pixel covered by one screen pixel
    // but for a sliver is that screen pixel's colour.
    int kept = 0;
    cover.start.push_back(static_cast<int>(cover.weights.size()));
    cover.first.push_back(source);
    for (; static_cast<std::int64_t>(source) * outSize < end; ++source) {
      const std::int64_t upTo = std::min(static_cast<std::int64_t>(source + 1) * outSize, end);
      const std::uint32_t total = share(upTo - begin);
      if (total == before && kept == 0) {
        ++cover.first.back();
        continue;
      }
      if (total == before) break;
      cover.weights.push_back(total - before);
      before = total;
      ++kept;
    }
    cover.widest = std::max(cover.widest, kept);
  }
  cover.start.push_back(static_cast<int>(cover.weights.size()));
  return cover;
}

// A weighted sum of packed pixels, each 8-bit channel in its own 16 bits: red and blue in one
// word, the top byte and green in the other. Weights adding up to kWholeWeight keep every
// channel's sum below 16 bits.
class PixelSum {
 public:
  void Add(std::uint32_t pixel, std::uint32_t weight) {
    redBlue_ += (pixel & kEvenBytes) * weight;
    topGreen_ += ((pixel >> 8) & kEvenBytes) * weight;
  }
  std::uint32_t Pixel() const {
    return (((redBlue_ + kHalf) >> kWeightBits) & kEvenBytes) |
           ((topGreen_ + kHalf) & (kEvenBytes << 8));
  }

 private:
  static constexpr std::uint32_t kEvenBytes = 0x00FF00FF;
  static constexpr std::uint32_t kHalf = (kWholeWeight / 2) * 0x00010001;
  std::uint32_t redBlue_ = 0, topGreen_ = 0;
};

// Two pixels side by side, the common case above full size.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weightA, std::uint32_t weightB) {
  PixelSum sum;
  sum.Add(a, weightA);
  sum.Add(b, weightB);
  return sum.Pixel();
}

template <typename PixelAt>
std::uint32_t Blend(const std::uint32_t* weights, int count, PixelAt pixelAt) {
  PixelSum sum;
  for (int k = 0; k < count; ++k) sum.Add(pixelAt(k), weights[k]);
  return sum.Pixel();
}

// Screen rows blended along the output's columns. Output rows go down the screen, so the
// rows one output row blends are kept for the next ones.
class BlendedRows {
 public:
  BlendedRows(const std::vector<std::uint32_t>& frame, const AxisCover& columns, int kept)
      : frame_(frame),
        columns_(columns),
        rowOf_(static_cast<std::size_t>(kept), -1),
        pixels_(static_cast<std::size_t>(kept) * columns.first.size()) {}

  const std::uint32_t* Row(int frameRow) {
    const std::size_t width = columns_.first.size();
    const std::size_t slot = static_cast<std::size_t>(frameRow) % rowOf_.size();
    std::uint32_t* out = pixels_.data() + slot * width;
    if (rowOf_[slot] == frameRow) return out;
    rowOf_[slot] = frameRow;
    const std::uint32_t* source =
        frame_.data() + static_cast<std::ptrdiff_t>(frameRow) * kFrameWidth;
    for (std::size_t i = 0; i < width; ++i) {
      const std::uint32_t* from = source + columns_.first[i];
      const int count = columns_.Count(i);
      if (count == 1) {
        out[i] = *from;
      } else if (count == 2) {
        const std::uint32_t* weights = columns_.Weights(i);
        out[i] = Mix(from[0], from[1], weights[0], weights[1]);
      } else {
        out[i] = Blend(columns_.Weights(i), count, [from](int k) { return from[k]; });
      }
    }
    return out;
  }

 private:
  const std::vector<std::uint32_t>& frame_;
  const AxisCover& columns_;
  std::vector<int> rowOf_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace

PixelRect ScaleInto(const std::vector<std::uint32_t>& frame, PixelRect part, PixelRect picture,
                    PixelTarget target) {
  if (picture.w <= 0 || picture.h <= 0) return {};
  // Every output pixel that covers some of the part, also those that blend it with a neighbour.
  int x0 = std::max(picture.x + FirstCovering(part.x, picture.w, kFrameWidth), 0);
  int y0 = std::max(picture.y + FirstCovering(part.y, picture.h, kFrameHeight), 0);
  int x1 = std::min(picture.x + FirstAfter(part.x + part.w, picture.w, kFrameWidth), target.width);
  int y1 =
      std::min(picture.y + FirstAfter(part.y + part.h, picture.h, kFrameHeight), target.height);
  if (x0 >= x1 || y0 >= y1) return {};
  const AxisCover columns = CoverAlong(x0 - picture.x, x1 - picture.x, picture.w, kFrameWidth);
  const AxisCover rows = CoverAlong(y0 - picture.y, y1 - picture.y, picture.h, kFrameHeight);
  BlendedRows blended(frame, columns, rows.widest + 1);
  const auto width = static_cast<std::size_t>(x1 - x0);
  std::vector<const std::uint32_t*> lines(static_cast<std::size_t>(rows.widest));
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x0;
    const auto i = static_cast<std::size_t>(y - y0);
    const int count = rows.Count(i);
    for (int k = 0; k < count; ++k) {
      lines[static_cast<std::size_t>(k)] = blended.Row(rows.first[i] + k);
    }
    if (count == 1) {
      std::memcpy(row, lines[0], width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* weights = rows.Weights(i);
    if (count == 2) {
      const std::uint32_t* above = lines[0];
      const std::uint32_t* below = lines[1];
      const std::uint32_t weightAbove = weights[0], weightBelow = weights[1];
      for (std::size_t x = 0; x < width; ++x) {
        row[x] = Mix(above[x], below[x], weightAbove, weightBelow);
      }
      continue;
    }
    for (std::size_t x = 0; x < width; ++x) {
      row[x] = Blend(weights, count,
                     [&lines, x](int k) { return lines[static_cast<std::size_t>(k)][x]; });
    }
  }
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace pimu
