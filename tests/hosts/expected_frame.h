#pragma once
// What a host must show of a machine at a moment: its whole picture rendered anew into a frame,
// with the game's pointer over it where the pointer is shown.
#include <cstdint>
#include <vector>

#include "hosts/frame.h"
#include "pc/machine.h"
#include "pc/machine_feed.h"

namespace pimu::testing {

inline std::vector<std::uint32_t> ExpectedFrame(Machine& m) {
  std::vector<std::uint32_t> picture, frame;
  m.screen().Render(picture);
  ComposeFrame(picture, m.screen().PresentedWidth(), m.screen().PresentedHeight(), frame);
  MachineFeed& feed = FeedOf(m);
  if (feed.MousePointerVisible()) DrawPointerArrow(frame, feed.MouseX(), feed.MouseY());
  return frame;
}

}  // namespace pimu::testing
