#pragma once
// The hand's mouse buttons as the game's driver shows them. The page reports every change at
// once, but the game only sees the buttons when it reads the driver, so a quick click (or a tap,
// which has no length at all) could fall between two readings. Here every change waits its turn:
// a button let go stays down until it has been held a moment, and a button pressed again after a
// release waits until the release has been seen. Pressing a second button never waits, so both
// buttons pressed together reach the game together.
#include <deque>
#include <optional>

#include "pc/virtual_time.h"

namespace pimu {

class ButtonFeed {
 public:
  // How long a press is shown before its release, and a release before the next press.
  static constexpr VirtualTime kHeld = 100'000'000;
  static constexpr VirtualTime kApart = 40'000'000;

  // The hand now holds these buttons (bit 0 left, bit 1 right).
  void Hand(int buttons);
  // A press and its release (a tap).
  void Click(int buttons);
  // Let go of everything at once (the page lost the focus): nothing stays down.
  void ReleaseAll();
  // The buttons the driver shows from now on, when that changes at virtual time now.
  std::optional<int> Due(VirtualTime now);

 private:
  std::deque<int> waiting_;
  int shown_ = 0;
  VirtualTime shownAt_ = 0;
};

}  // namespace pimu
