#pragma once
// Pimu's face as a Windows icon file (.ico) for the program, its Start-menu entry and its
// installer: small sizes as 32-bit bitmaps, which every Windows shows, 256 pixels as PNG.
#include <string>
#include <vector>

#include "tools/icon/face_icon.h"

namespace pimu {

// The sizes of the icon file, each drawn by ScaleIcon.
inline constexpr int kWindowsIconSizes[] = {16, 24, 32, 48, 64, 256};

// The bytes of an .ico file holding the pictures (each square, 1 to 256 pixels).
std::string WindowsIconFile(const std::vector<IconPicture>& pictures);

}  // namespace pimu
