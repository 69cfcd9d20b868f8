#pragma once
// Pimu's face as the program's icon: drawn by the title page's own routines on a headless
// machine, cut out square, with the black around the head made transparent.
#include <cstdint>
#include <string>
#include <vector>

namespace pimu {

struct IconPicture {
  int size = 0;                       // width and height
  std::vector<std::uint32_t> argb;    // 0xAARRGGBB, row by row
  int screenLeft = 0, screenTop = 0;  // where the square lay on the screen (when drawn there)
};

// The face at one screen pixel a pixel, in a square of this size.
inline constexpr int kFaceIconSize = 256;

IconPicture RenderFaceIcon();

// The picture at another size: each new pixel the average of the area it covers (alpha-weighted,
// so the transparent black does not darken the rim); larger sizes repeat pixels.
IconPicture ScaleIcon(const IconPicture& picture, int size);

// The face for a launcher that cuts icons to its own shape (a circle, a rounded square): opaque
// black all over, the head scaled into the middle so that it lies inside the circle of 80 % of
// the side that every such shape keeps.
IconPicture MaskableIcon(const IconPicture& face, int size);
inline constexpr double kMaskableSafeDiameter = 0.8;

// C++ source of the picture as an array, for the window's icon.
std::string IconSource(const IconPicture& picture);

}  // namespace pimu
