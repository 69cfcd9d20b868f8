#pragma once
// The frame the window shows: the presented picture of the screen device (0xRRGGBB), with the
// game's mouse pointer drawn over it. The pointer lives only here, never in the screen's buffer.
#include <cstdint>
#include <vector>

namespace pimu {

// Copies a presented picture into a frame of kFrameWidth x kFrameHeight: a graphics page fills
// it, the 640 x 400 text page sits in the middle with black above and below.
void ComposeFrame(const std::vector<std::uint32_t>& picture, int width, int height,
                  std::vector<std::uint32_t>& frame);

// The pointer arrow, white with a black outline, its tip at (x, y); clipped at the edges.
void DrawPointerArrow(std::vector<std::uint32_t>& frame, int x, int y);

}  // namespace pimu
