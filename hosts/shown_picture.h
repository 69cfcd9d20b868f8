#pragma once
// What a backend shows of the machine: the screen's presented picture (0xRRGGBB) and the game's
// pointer, taken again only when they changed, and the frame made of the two.
#include <cstdint>
#include <vector>

#include "pc/machine_feed.h"

namespace pimu {

class ShownPicture {
 public:
  // Whether the picture or the pointer changed since they were taken last.
  bool Outdated(MachineFeed& m);
  // Takes the picture where it changed, and where the pointer stands.
  void Take(MachineFeed& m);
  // Takes the picture now, without the pointer (the program has ended).
  void TakeWithoutPointer(MachineFeed& m);
  // True while a changed picture has not been taken yet.
  bool Stale() const { return stale_; }
  // The frame: the picture in its place, and the pointer over it when asked for and shown.
  void Compose(std::vector<std::uint32_t>& frame, bool withPointer) const;

 private:
  void TakeScreen(MachineFeed& m);

  std::vector<std::uint32_t> picture_;
  int width_ = 0, height_ = 0;
  bool stale_ = true;
  bool pointerShown_ = false;
  int pointerX_ = -1, pointerY_ = -1;
};

}  // namespace pimu
