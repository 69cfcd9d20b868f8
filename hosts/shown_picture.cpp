#include "hosts/shown_picture.h"

#include "hosts/frame.h"

namespace pimu {

bool ShownPicture::Outdated(MachineFeed& m) {
  if (m.TakeScreenChanged()) stale_ = true;
  const bool shown = m.MousePointerVisible();
  const bool moved = shown && (m.MouseX() != pointerX_ || m.MouseY() != pointerY_);
  return stale_ || shown != pointerShown_ || moved;
}

void ShownPicture::Take(MachineFeed& m) {
  if (stale_) TakeScreen(m);
  pointerShown_ = m.MousePointerVisible();
  pointerX_ = m.MouseX();
  pointerY_ = m.MouseY();
}

void ShownPicture::TakeWithoutPointer(MachineFeed& m) {
  TakeScreen(m);
  pointerShown_ = false;
}

void ShownPicture::TakeScreen(MachineFeed& m) {
  m.screen().Render(picture_);
  width_ = m.screen().PresentedWidth();
  height_ = m.screen().PresentedHeight();
  stale_ = false;
}

void ShownPicture::Compose(std::vector<std::uint32_t>& frame, bool withPointer) const {
  ComposeFrame(picture_, width_, height_, frame);
  if (withPointer && pointerShown_) DrawPointerArrow(frame, pointerX_, pointerY_);
}

}  // namespace pimu
