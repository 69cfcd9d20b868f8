#pragma once
// What a backend shows of the machine: the screen's presented picture (0xRRGGBB) and the game's
// pointer, and the frame made of the two. Only what drawing touched is looked at again, and of
// that only the pixels whose attributes differ from the ones shown are converted to colours, so
// a prompt that blinks costs what its pixels cost, not a whole picture. What changed is handed on
// as a few parts (changed_parts.h), so the outlines of a wipe cost their strips, not their boxes.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/changed_parts.h"
#include "pc/machine_feed.h"

namespace pimu {

class ShownPicture {
 public:
  // Whether the picture or the pointer may have changed since they were taken last; takes over
  // what drawing touched.
  bool Outdated(MachineFeed& m);
  // The same, cheaply and taking nothing: for a look at every step of the game's time.
  bool MayHaveChanged(const MachineFeed& m) const {
    return m.ScreenTouched() || !untaken_.Empty() || m.MousePointerVisible() != pointerShown_ ||
           (m.MousePointerVisible() && (m.MouseX() != pointerX_ || m.MouseY() != pointerY_));
  }
  // Takes the picture where it changed, and where the pointer stands.
  void Take(MachineFeed& m);
  // Takes the picture now, without the pointer (the program has ended).
  void TakeWithoutPointer(MachineFeed& m);
  // True while a changed picture has not been taken yet.
  bool Stale() const { return !untaken_.Empty(); }
  // Whether a picture was taken that is not in the frame yet.
  bool TakenNotComposed() const { return layoutChanged_ || !pictureChange_.Empty(); }
  // Whether any picture taken so far had a pixel other than black.
  bool ShownAnything() const { return shownAnything_; }
  // Brings the frame up to date with what was taken: the picture in its place, and the pointer
  // over it when asked for and shown. Returns the parts of the frame that changed since the last
  // call (all of it the first time), none when no pixel did.
  FrameParts Compose(bool withPointer);
  // The frame, kFrameWidth x kFrameHeight (empty before the first Compose).
  const std::vector<std::uint32_t>& Frame() const { return frame_; }

 private:
  struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
  };
  void TakeScreen(const Screen& s);
  void TakeWhole(const Screen& s);
  void TakeGraphicsPart(const Screen& s, PixelRect part);
  void TakeTextParts(const Screen& s, const TouchedParts& parts);
  void TakeTextPart(PixelRect part);  // of the text page rendered into scratch_
  void LookForAnythingShown();

  // What drawing touched since the picture was taken last.
  TouchedParts untaken_{PixelRect{0, 0, Screen::kWidth, Screen::kHeight}};

  // The picture as taken, and the state of the screen it shows.
  std::vector<std::uint32_t> picture_;
  int width_ = 0, height_ = 0;
  int mode_ = -1;
  bool enabled_ = false;
  std::array<std::uint32_t, 16> colours_{};
  std::vector<std::uint8_t> page_;      // the graphics page as taken (mode 12, shown)
  std::vector<std::uint32_t> scratch_;  // a text page rendered anew
  ChangedParts pictureChange_;          // taken but not yet in the frame
  bool layoutChanged_ = true;           // the picture's size changed: the whole frame anew
  bool shownAnything_ = false;

  bool pointerShown_ = false;
  int pointerX_ = -1, pointerY_ = -1;

  std::vector<std::uint32_t> frame_;
  std::optional<Point> drawnPointer_;
};

}  // namespace pimu
