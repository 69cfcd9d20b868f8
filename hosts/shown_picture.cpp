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

// Compares columns from to to - 1 of row y of the picture now with the row as taken, a tile's
// width at a time, so that two strokes far apart on one row are two spans; hands each differing
// span to take (its first and last column) and notes it as changed.
template <typename T, typename Take>
void CompareRow(const T* now, const T* taken, int y, int from, int to, ChangedParts& changed,
                Take take) {
  if (std::memcmp(now + from, taken + from, static_cast<std::size_t>(to - from) * sizeof(T)) == 0) {
    return;
  }
  for (int x = from; x < to;) {
    const int end = std::min(to, (x / ChangedParts::kTileWidth + 1) * ChangedParts::kTileWidth);
    if (auto span = DifferingSpan(now + x, taken + x, end - x)) {
      take(x + span->first, x + span->second);
      changed.AddSpan(y, x + span->first, x + span->second);
    }
    x = end;
  }
}

}  // namespace

bool ShownPicture::Outdated(MachineFeed& m) {
  for (const PixelRect& touched : m.TakeScreenChanged()) untaken_.Add(touched);
  return MayHaveChanged(m);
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
  if (untaken_.Empty()) return;
  const TouchedParts parts = untaken_;
  untaken_ = TouchedParts{};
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
    for (const PixelRect& part : parts) TakeGraphicsPart(s, part);
  } else {
    TakeTextParts(s, parts);
  }
  if (!shownAnything_) LookForAnythingShown();
}

void ShownPicture::LookForAnythingShown() {
  const PixelRect part = pictureChange_.Around();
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
  pictureChange_.Add({0, 0, width_, height_});
}

void ShownPicture::TakeGraphicsPart(const Screen& s, PixelRect part) {
  part = Intersection(part, {0, 0, width_, height_});
  const std::uint8_t* page = s.GraphicsPage().data();
  // Plain pointers and a copy of the colours: a store of a byte through the vectors could alias
  // their own bookkeeping, which would then be loaded again at every pixel.
  std::uint8_t* taken = page_.data();
  std::uint32_t* picture = picture_.data();
  const std::array<std::uint32_t, 16> colours = colours_;
  for (int y = part.y; y < part.y + part.h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    CompareRow(page + row, taken + row, y, part.x, part.x + part.w, pictureChange_,
               [&](int first, int last) {
                 for (std::size_t i = row + first; i <= row + last; ++i) {
                   taken[i] = page[i];
                   picture[i] = colours[page[i] & 15];
                 }
               });
  }
}

void ShownPicture::TakeTextParts(const Screen& s, const TouchedParts& parts) {
  s.Render(scratch_);
  for (const PixelRect& part : parts) TakeTextPart(Intersection(part, {0, 0, width_, height_}));
}

void ShownPicture::TakeTextPart(PixelRect part) {
  for (int y = part.y; y < part.y + part.h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    CompareRow(scratch_.data() + row, picture_.data() + row, y, part.x, part.x + part.w,
               pictureChange_, [&](int first, int last) {
                 std::copy(scratch_.begin() + static_cast<std::ptrdiff_t>(row) + first,
                           scratch_.begin() + static_cast<std::ptrdiff_t>(row) + last + 1,
                           picture_.begin() + static_cast<std::ptrdiff_t>(row) + first);
               });
  }
}

FrameParts ShownPicture::Compose(bool withPointer) {
  std::optional<Point> pointer;
  if (withPointer && pointerShown_) pointer = Point{pointerX_, pointerY_};
  FrameParts changed;
  if (frame_.empty() || layoutChanged_) {
    ComposeFrame(picture_, width_, height_, frame_);
    pictureChange_.Take();
    changed.push_back({0, 0, kFrameWidth, kFrameHeight});
  } else {
    changed = pictureChange_.Take((kFrameHeight - height_) / 2);
    // The pointer is drawn over the frame every time; where it stays, its pixels stay too.
    if (drawnPointer_ != pointer) {
      for (const std::optional<Point>& at : {drawnPointer_, pointer}) {
        const PixelRect arrow = at ? PointerArrowRect(at->x, at->y) : PixelRect{};
        if (!arrow.Empty()) changed.push_back(arrow);
      }
      JoinParts(changed, ChangedParts::kMostParts);
    }
    if (changed.empty()) return changed;
    for (const PixelRect& part : changed) ComposeFramePart(picture_, width_, height_, part, frame_);
  }
  if (pointer) DrawPointerArrow(frame_, pointer->x, pointer->y);
  drawnPointer_ = pointer;
  layoutChanged_ = false;
  return changed;
}

}  // namespace pimu
