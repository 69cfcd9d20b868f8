// Reads what a window shows from the X server and tells whether its text page holds the given
// texts: window_text WINDOW_ID TEXT... (UTF-8). A text counts when it stands somewhere on the
// 80 x 25 page with every cell showing exactly its glyph's pixels, in whatever colour. A picture
// scaled by a fraction shades the edges of strokes, so a screen pixel is read at the window pixel
// over its middle, and counts as lit when that is brighter than half its cell's brightest. Exit
// status 0 when all are there; otherwise it names what is missing and prints the rows it read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/picture_layout.h"
#include "pc/cp437.h"
#include "pc/screen.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kTextPageTop = (pimu::kFrameHeight - kRows * 16) / 2;

// How bright the window is at the screen pixels of the text page (its brightest channel).
struct TextPage {
  std::vector<std::uint8_t> brightness;  // 640 x 400
  int At(int x, int y) const { return brightness[static_cast<std::size_t>(y) * 640 + x]; }
};

bool CellShows(const TextPage& page, int row, int column, unsigned char c) {
  int brightest = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x)
      brightest = std::max(brightest, page.At(column * 8 + x, row * 16 + y));
  }
  const std::uint8_t* glyph = pimu::GlyphRows(c);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool set = (glyph[y] >> (7 - x) & 1) != 0;
      bool lit = page.At(column * 8 + x, row * 16 + y) * 2 > brightest;
      if (lit != set) return false;
    }
  }
  return true;
}

bool Shows(const TextPage& page, const std::string& cp437) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column + static_cast<int>(cp437.size()) <= kColumns; ++column) {
      bool all = true;
      for (std::size_t i = 0; i < cp437.size() && all; ++i) {
        all = CellShows(page, row, column + static_cast<int>(i),
                        static_cast<unsigned char>(cp437[i]));
      }
      if (all) return true;
    }
  }
  return false;
}

// The page as far as plain characters can be told from their pictures.
void PrintRows(const TextPage& page) {
  for (int row = 0; row < kRows; ++row) {
    std::string text;
    for (int column = 0; column < kColumns; ++column) {
      char seen = '?';
      for (int c = 32; c < 127; ++c) {
        if (CellShows(page, row, column, static_cast<unsigned char>(c))) {
          seen = static_cast<char>(c);
          break;
        }
      }
      text += seen;
    }
    std::cerr << "  |" << text << "|\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: window_text WINDOW_ID TEXT...\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "window_text: no X display\n";
    return 2;
  }
  Window window = std::strtoul(argv[1], nullptr, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    std::cerr << "window_text: no window " << argv[1] << '\n';
    return 2;
  }
  int width = attributes.width, height = attributes.height;
  XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) {
    std::cerr << "window_text: cannot read the window\n";
    return 2;
  }
  // The window pixel over the middle of each screen pixel, as the window fits the picture: the
  // one that shows most of it.
  const pimu::PixelRect picture = pimu::FitPicture(width, height).rect;
  TextPage page{std::vector<std::uint8_t>(640 * 400)};
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      int wx = picture.x + (2 * x + 1) * picture.w / (2 * 640);
      int wy = picture.y + (2 * (kTextPageTop + y) + 1) * picture.h / (2 * 480);
      if (wx < 0 || wy < 0 || wx >= width || wy >= height) continue;
      const unsigned long pixel = XGetPixel(image, wx, wy);
      page.brightness[static_cast<std::size_t>(y) * 640 + x] = static_cast<std::uint8_t>(
          std::max({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF}));
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);

  int status = 0;
  for (int i = 2; i < argc; ++i) {
    if (!Shows(page, pimu::Utf8ToCp437(argv[i]))) {
      std::cerr << "window_text: not on the window: \"" << argv[i] << "\"\n";
      status = 1;
    }
  }
  if (status != 0) PrintRows(page);
  return status;
}
