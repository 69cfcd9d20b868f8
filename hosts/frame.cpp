/*
 * Builds the window's frame from a picture and the pointer. ComposeFrame sizes and overwrites the
 * whole frame, which also wipes out an earlier arrow, so DrawPointerArrow has to follow it. The
 * arrow's bounds checks rely on that full size.
 */
#include "hosts/frame.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "hosts/picture_layout.h"

namespace pimu {
namespace {

// The arrow of the PC mouse drivers: '#' outline, 'o' body, the tip at the top left.
constexpr std::array<std::string_view, 19> kArrow = {
    "#",         "##",        "#o#",        "#oo#",        "#ooo#",     "#oooo#",   "#ooooo#",
    "#oooooo#",  "#ooooooo#", "#oooooooo#", "#ooooo#####", "#oo#oo#",   "#o# #oo#", "##  #oo#",
    "#    #oo#", "     #oo#", "      #oo#", "      #oo#",  "       ##",
};

}  // namespace

void ComposeFrame(const std::vector<std::uint32_t>& picture, int width, int height,
                  std::vector<std::uint32_t>& frame) {
  frame.assign(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
  int w = std::min(width, kFrameWidth);
  int h = std::min(height, kFrameHeight);
  // An odd number of spare rows leaves the extra black one below.
  int top = (kFrameHeight - h) / 2;
  for (int y = 0; y < h; ++y) {
    // Source rows are width apart even when only w pixels are copied, so a wider picture loses its
    // right edge.
    std::copy_n(picture.begin() + static_cast<std::ptrdiff_t>(y) * width, w,
                frame.begin() + static_cast<std::ptrdiff_t>(top + y) * kFrameWidth);
  }
}

void DrawPointerArrow(std::vector<std::uint32_t>& frame, int x, int y) {
  for (int row = 0; row < static_cast<int>(kArrow.size()); ++row) {
    int py = y + row;
    if (py < 0 || py >= kFrameHeight) continue;
    std::string_view line = kArrow[row];
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      int px = x + col;
      // Spaces leave the picture visible. With x = -2, the row "#oo#" loses two columns and starts
      // with its second 'o' at px 0.
      if (px < 0 || px >= kFrameWidth || line[col] == ' ') continue;
      frame[static_cast<std::size_t>(py) * kFrameWidth + px] =
          line[col] == '#' ? 0x000000u : 0xFFFFFFu;
    }
  }
}

}  // namespace pimu
