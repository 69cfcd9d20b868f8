#pragma once
// Showing a new frame by touching only what changed: the rectangle in which two frames differ,
// and a part of a frame enlarged into the window's own pixels.
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/picture_layout.h"

namespace pimu {

// The smallest rectangle holding every pixel in which two frames of kFrameWidth x kFrameHeight
// differ; nothing when they are equal.
std::optional<PixelRect> ChangedRect(const std::vector<std::uint32_t>& before,
                                     const std::vector<std::uint32_t>& after);

// Window pixels as 0xRRGGBB words; pitch counts words from one row to the next.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// Enlarges the part of a frame (in frame pixels) by scale into target, with the frame's top left
// at (picture.x, picture.y); whatever falls outside the target is left out. Returns the
// rectangle of target pixels written (empty when none).
PixelRect EnlargeInto(const std::vector<std::uint32_t>& frame, PixelRect part, PixelRect picture,
                      int scale, PixelTarget target);

// The same for a picture scaled by a fraction (picture.w x picture.h output pixels for the whole
// frame): each target pixel is the average of the frame pixels it covers, weighted by how much
// of it each covers, so every stroke keeps one width and only its edges are shaded. Redrawn are
// all target pixels that cover some of the part, also those blending it with its neighbours.
// By a whole factor it draws exactly what EnlargeInto draws.
PixelRect ScaleInto(const std::vector<std::uint32_t>& frame, PixelRect part, PixelRect picture,
                    PixelTarget target);

}  // namespace pimu
