#pragma once
// When a host looks at the machine (presents, pumps, sleeps): at fixed phases of virtual time,
// one slice apart. A game loop whose passes all last alike would otherwise be looked at after
// the same pass every time, and a picture that alternates from pass to pass (the name prompt's
// frame) would be shown in one of its states only, while headless shots at any moment show
// both.
#include "pc/virtual_time.h"

namespace pimu {

class CheckSchedule {
 public:
  bool Due(VirtualTime now) const { return now >= next_; }
  // Looked at now: the next look is at the next whole multiple of slice.
  void Checked(VirtualTime now, VirtualTime slice) { next_ = (now / slice + 1) * slice; }

 private:
  VirtualTime next_ = 0;
};

}  // namespace pimu
