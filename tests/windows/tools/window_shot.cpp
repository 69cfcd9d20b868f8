// Reads what a window shows from the X server and writes its picture as the program's shots
// are written: window_shot WINDOW_ID FILE.png. The picture is found where the window puts it
// (enlarged by a whole factor, centred) and read back one pixel per screen pixel, so a shot of
// the same picture is the same file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <vector>

#include "hosts/picture_layout.h"
#include "hosts/png/png_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: window_shot WINDOW_ID FILE.png\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "window_shot: no X display\n";
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    std::cerr << "window_shot: no window " << argv[1] << '\n';
    return 2;
  }
  const int width = attributes.width, height = attributes.height;
  XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) {
    std::cerr << "window_shot: cannot read the window\n";
    return 2;
  }
  const int scale = pimu::FittingScale(width, height);
  const pimu::PixelRect picture = pimu::PictureRect(width, height, scale);
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(pimu::kFrameWidth) * pimu::kFrameHeight);
  for (int y = 0; y < pimu::kFrameHeight; ++y) {
    for (int x = 0; x < pimu::kFrameWidth; ++x) {
      const int wx = picture.x + x * scale, wy = picture.y + y * scale;
      const bool inside = wx >= 0 && wy >= 0 && wx < width && wy < height;
      rgb[static_cast<std::size_t>(y) * pimu::kFrameWidth + x] =
          inside ? static_cast<std::uint32_t>(XGetPixel(image, wx, wy) & 0xFFFFFF) : 0;
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  try {
    pimu::WritePng(argv[2], pimu::kFrameWidth, pimu::kFrameHeight, rgb);
  } catch (const std::exception& e) {
    std::cerr << "window_shot: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
