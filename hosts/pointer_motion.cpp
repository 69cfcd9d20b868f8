/*
 * Turns positions of the system pointer into whole-pixel steps, measuring each from the last
 * position and only while both lie over the picture.
 */
#include "hosts/pointer_motion.h"

#include <cmath>

namespace pimu {

void PointerMotion::SetPicture(PixelRect rect, double unitsPerPixel) {
  rect_ = rect;
  // Kept above zero because MovedTo divides by it.
  unitsPerPixel_ = unitsPerPixel > 0 ? unitsPerPixel : 1;
  carryX_ = carryY_ = 0;
}

PointerStep PointerMotion::MovedTo(int x, int y) {
  PointerStep step;
  step.inside = rect_.Contains(x, y);
  if (step.inside && inside_) {
    carryX_ += (x - lastX_) / unitsPerPixel_;
    carryY_ += (y - lastY_) / unitsPerPixel_;
    // At 2 units per pixel, 3 units give 1 and carry 0.5; -1 unit gives -1 and also carries 0.5.
    step.dx = static_cast<int>(std::floor(carryX_));
    step.dy = static_cast<int>(std::floor(carryY_));
    carryX_ -= step.dx;
    carryY_ -= step.dy;
  } else if (step.inside) {
    step.entered = true;
    carryX_ = carryY_ = 0;
  }
  inside_ = step.inside;
  lastX_ = x;
  lastY_ = y;
  return step;
}

void PointerMotion::Left() {
  inside_ = false;
}

void PointerMotion::PlacedAt(int x, int y) {
  lastX_ = x;
  lastY_ = y;
  inside_ = rect_.Contains(x, y);
  carryX_ = carryY_ = 0;
}

void PointerMotion::WindowPointOf(int px, int py, int& x, int& y) const {
  x = rect_.x + static_cast<int>(std::floor((px + 0.5) * unitsPerPixel_));
  y = rect_.y + static_cast<int>(std::floor((py + 0.5) * unitsPerPixel_));
}

}  // namespace pimu
