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
  ComposeFramePart(picture, width, height, {0, 0, kFrameWidth, kFrameHeight}, frame);
}

void ComposeFramePart(const std::vector<std::uint32_t>& picture, int width, int height,
                      PixelRect part, std::vector<std::uint32_t>& frame) {
  part = Intersection(part, {0, 0, kFrameWidth, kFrameHeight});
  int top = (kFrameHeight - std::min(height, kFrameHeight)) / 2;
  PixelRect inPicture{0, top, std::min(width, kFrameWidth), std::min(height, kFrameHeight)};
  for (int y = part.y; y < part.y + part.h; ++y) {
    auto row = frame.begin() + static_cast<std::ptrdiff_t>(y) * kFrameWidth;
    std::fill(row + part.x, row + part.x + part.w, 0u);
    PixelRect line = Intersection({part.x, y, part.w, 1}, inPicture);
    if (line.Empty()) continue;
    std::copy_n(picture.begin() + static_cast<std::ptrdiff_t>(y - top) * width + line.x, line.w,
                row + line.x);
  }
}

void DrawPointerArrow(std::vector<std::uint32_t>& frame, int x, int y) {
  for (int row = 0; row < static_cast<int>(kArrow.size()); ++row) {
    int py = y + row;
    if (py < 0 || py >= kFrameHeight) continue;
    std::string_view line = kArrow[row];
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      int px = x + col;
      if (px < 0 || px >= kFrameWidth || line[col] == ' ') continue;
      frame[static_cast<std::size_t>(py) * kFrameWidth + px] =
          line[col] == '#' ? 0x000000u : 0xFFFFFFu;
    }
  }
}

PixelRect PointerArrowRect(int x, int y) {
  int width = 0;
  for (std::string_view line : kArrow) width = std::max(width, static_cast<int>(line.size()));
  return Intersection({x, y, width, static_cast<int>(kArrow.size())},
                      {0, 0, kFrameWidth, kFrameHeight});
}

}  // namespace pimu
