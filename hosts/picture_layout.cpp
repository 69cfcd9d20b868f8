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

}  // namespace pimu
