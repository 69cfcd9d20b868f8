#include "hosts/shown_picture.h"

#include <algorithm>
#include <cstring>

#include "hosts/frame.h"
#include "hosts/picture_layout.h"

namespace pimu {
namespace {

// The first and the last index at which two rows of n elements differ; nothing when equal.
template <typename T>
std::optional<std::pair<int, int>> DifferingSpan(const T* a, const T* b, int n) {
  if (std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(T)) == 0) return std::nullopt;
  int first = 0;
  while (a[first] == b[first]) ++first;
  int last = n - 1;
  while (a[last] == b[last]) --last;
  return std::pair{first, last};
}

}  // namespace

bool ShownPicture::Outdated(MachineFeed& m) {
  if (std::optional<PixelRect> touched = m.TakeScreenChanged()) {
    untaken_ = Union(untaken_.value_or(PixelRect{}), *touched);
  }
  const bool shown = m.MousePointerVisible();
  const bool moved = shown && (m.MouseX() != pointerX_ || m.MouseY() != pointerY_);
  return untaken_ || shown != pointerShown_ || moved;
}

void ShownPicture::Take(MachineFeed& m) {
  TakeScreen(m.screen());
  pointerShown_ = m.MousePointerVisible();
  pointerX_ = m.MouseX();
  pointerY_ = m.MouseY();
}

void ShownPicture::TakeWithoutPointer(MachineFeed& m) {
  Outdated(m);
  TakeScreen(m.screen());
  pointerShown_ = false;
}

void ShownPicture::TakeScreen(const Screen& s) {
  if (!untaken_) return;
  const PixelRect part = *untaken_;
  untaken_.reset();
  std::array<std::uint32_t, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = s.PaletteRgb(i);
  if (s.Mode() != mode_ || s.DisplayEnabled() != enabled_ || colours != colours_ ||
      s.PresentedHeight() != height_) {
    colours_ = colours;
    TakeWhole(s);
  } else if (!enabled_) {
    // A blanked screen stays black whatever is drawn on it.
    return;
  } else if (mode_ == 12) {
    TakeGraphicsPart(s, part);
  } else {
    TakeTextPart(s, part);
  }
  if (!shownAnything_) LookForAnythingShown();
}

void ShownPicture::LookForAnythingShown() {
  const PixelRect& part = pictureChange_;
  for (int y = part.y; y < part.y + part.h && !shownAnything_; ++y) {
    auto row = picture_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + part.x;
    shownAnything_ = std::any_of(row, row + part.w, [](std::uint32_t rgb) { return rgb != 0; });
  }
}

void ShownPicture::TakeWhole(const Screen& s) {
  s.Render(picture_);
  layoutChanged_ = layoutChanged_ || s.PresentedHeight() != height_;
  width_ = s.PresentedWidth();
  height_ = s.PresentedHeight();
  mode_ = s.Mode();
  enabled_ = s.DisplayEnabled();
  if (mode_ == 12) page_.assign(s.GraphicsPage().begin(), s.GraphicsPage().end());
  pictureChange_ = {0, 0, width_, height_};
}

void ShownPicture::TakeGraphicsPart(const Screen& s, PixelRect part) {
  part = Intersection(part, {0, 0, width_, height_});
  const std::uint8_t* page = s.GraphicsPage().data();
  for (int y = part.y; y < part.y + part.h; ++y) {
    std::size_t at = static_cast<std::size_t>(y) * width_ + part.x;
    auto span = DifferingSpan(page + at, page_.data() + at, part.w);
    if (!span) continue;
    auto [first, last] = *span;
    for (int i = first; i <= last; ++i) {
      page_[at + i] = page[at + i];
      picture_[at + i] = colours_[page[at + i] & 15];
    }
    pictureChange_ = Union(pictureChange_, {part.x + first, y, last - first + 1, 1});
  }
}

void ShownPicture::TakeTextPart(const Screen& s, PixelRect part) {
  part = Intersection(part, {0, 0, width_, height_});
  s.Render(scratch_);
  for (int y = part.y; y < part.y + part.h; ++y) {
    std::size_t at = static_cast<std::size_t>(y) * width_ + part.x;
    auto span = DifferingSpan(scratch_.data() + at, picture_.data() + at, part.w);
    if (!span) continue;
    auto [first, last] = *span;
    std::copy(scratch_.begin() + static_cast<std::ptrdiff_t>(at) + first,
              scratch_.begin() + static_cast<std::ptrdiff_t>(at) + last + 1,
              picture_.begin() + static_cast<std::ptrdiff_t>(at) + first);
    pictureChange_ = Union(pictureChange_, {part.x + first, y, last - first + 1, 1});
  }
}

std::optional<PixelRect> ShownPicture::Compose(bool withPointer) {
  std::optional<Point> pointer;
  if (withPointer && pointerShown_) pointer = Point{pointerX_, pointerY_};
  const PixelRect whole{0, 0, kFrameWidth, kFrameHeight};
  PixelRect changed;
  if (frame_.empty() || layoutChanged_) {
    ComposeFrame(picture_, width_, height_, frame_);
    changed = whole;
  } else {
    const int top = (kFrameHeight - height_) / 2;
    changed = pictureChange_;
    if (!changed.Empty()) changed.y += top;
    PixelRect arrows;
    if (drawnPointer_) arrows = PointerArrowRect(drawnPointer_->x, drawnPointer_->y);
    if (pointer) arrows = Union(arrows, PointerArrowRect(pointer->x, pointer->y));
    // The pointer is drawn over the frame every time; where it stays, its pixels stay too.
    if (drawnPointer_ != pointer) {
      changed = Union(changed, arrows);
    }
    if (changed.Empty()) return std::nullopt;
    ComposeFramePart(picture_, width_, height_, changed, frame_);
  }
  if (pointer) DrawPointerArrow(frame_, pointer->x, pointer->y);
  drawnPointer_ = pointer;
  pictureChange_ = {};
  layoutChanged_ = false;
  return changed;
}

}  // namespace pimu
