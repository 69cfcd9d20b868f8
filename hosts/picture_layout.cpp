#include "hosts/picture_layout.h"

#include <algorithm>

namespace pimu {

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / kFrameWidth, height / kFrameHeight));
}

PixelRect PictureRect(int outWidth, int outHeight, int scale) {
  PixelRect r;
  r.w = kFrameWidth * scale;
  r.h = kFrameHeight * scale;
  r.x = (outWidth - r.w) / 2;
  r.y = (outHeight - r.h) / 2;
  return r;
}

PictureFit FitPicture(int outWidth, int outHeight) {
  constexpr int kSlackParts = 16;
  // The largest 4:3 area: a width of whole steps of 4 keeps its height whole.
  int width = std::min(std::max(outWidth, 0), std::max(outHeight, 0) * 4 / 3);
  width -= width % 4;
  const int height = width * 3 / 4;
  const int whole = std::min(outWidth / kFrameWidth, outHeight / kFrameHeight);
  if (whole >= 1 && (width - whole * kFrameWidth) * kSlackParts <= width) {
    return {PictureRect(outWidth, outHeight, whole), whole};
  }
  return {PixelRect{(outWidth - width) / 2, (outHeight - height) / 2, width, height}, 0};
}

ScreenPoint ScreenPointAt(PixelRect rect, int x, int y) {
  if (rect.w <= 0 || rect.h <= 0) return {};
  auto along = [](int from, int size, int frameSize) {
    const long long pixel = static_cast<long long>(from) * frameSize;
    // Rounded down also left of or above the picture, so that the edge pixel is the whole way.
    const long long down = pixel >= 0 ? pixel / size : -((-pixel + size - 1) / size);
    return static_cast<int>(std::clamp<long long>(down, 0, frameSize - 1));
  };
  return {along(x - rect.x, rect.w, kFrameWidth), along(y - rect.y, rect.h, kFrameHeight)};
}

}  // namespace pimu
