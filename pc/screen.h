#pragma once
// The screen device shared by every backend: a 640 x 480 graphics page of colour attributes 0-15
// (mode 12, 80 x 30 text cells) or an 80 x 25 text page (mode 0), the 16-entry palette, the text
// cursor and colour, the drawing primitives, and a text grid that records which character was
// printed where (tests read texts from it without looking at pixels).
//
// Drawing is pure: nothing here knows about time. Every primitive counts the pixels it writes;
// the machine turns that count into virtual time (costs.h).
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/image_block.h"
#include "pc/pixel_rect.h"
#include "pc/touched_parts.h"

namespace pimu {

enum class LineForm { Line, Box, FilledBox };

class Screen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kColumns = 80;
  static constexpr int kGraphicsRows = 30;
  static constexpr int kTextRows = 25;

  Screen();

  int Mode() const { return mode_; }
  // All pixels (and text cells) 0, cursor to row 1, column 1.
  void ClearScreen();

  // colour = 65536 * blue + 256 * green + red, each 0-63.
  void SetPaletteEntry(int attribute, std::int32_t colour);
  // The palette entry as 0xRRGGBB, 8 bits a channel.
  std::uint32_t PaletteRgb(int attribute) const;

  void SetTextColor(int fore, int back = -1);
  int TextForeground() const { return fore_; }
  void MoveTextCursor(int row, int column);
  int TextCursorRow() const;
  int TextCursorColumn() const;
  // Prints CP437 text at the cursor; every byte is a glyph. lineEnd moves to column 1 of the next
  // row. A character in column 80 leaves the wrap pending until more text or a line end follows,
  // so a text that fills column 80 adds no empty row. Moving on from the last row scrolls the
  // text area up one row. While a wrap is pending the cursor reads as column 1 of the next row.
  void PrintText(std::string_view cp437, bool lineEnd);
  // A number in display form: a blank or "-", the digits, one blank.
  void PrintNumber(long value, bool lineEnd);
  static std::string DisplayForm(long value);

  // Line, box outline or filled box, end points included. style is a 16-bit mask, -1 solid.
  void DrawLine(int x1, int y1, int x2, int y2, int colour, LineForm form = LineForm::Line,
                int style = -1);
  // Circle, arc or ellipse with the rasterisation of the reference machine. Angles in radians;
  // a negative angle also draws a line from the centre to that end. No angles: the whole figure.
  // An angle beyond a full turn, a negative radius or a negative aspect draws nothing.
  void DrawCircle(double cx, double cy, double radius, int colour,
                  std::optional<double> start = std::nullopt,
                  std::optional<double> end = std::nullopt, double aspect = 1.0);
  // 4-connected fill of the region around (x, y) not holding the border colour.
  void FloodFill(int x, int y, int fill, std::optional<int> border = std::nullopt);
  // The attribute at (x, y); -1 off the screen.
  int ReadPixel(int x, int y) const;
  void SetPixel(int x, int y, int colour);
  // The rectangle between two corners, both included; pixels off the screen are saved as 0.
  ImageBlock SaveImage(int x1, int y1, int x2, int y2) const;
  // Top left at (x, y); the parts that fall off the screen are left out.
  void PutImage(int x, int y, const ImageBlock& block, PutAction action);

  bool DisplayEnabled() const { return displayEnabled_; }

  // The presented picture as 0xRRGGBB pixels through the palette (black while blanked):
  // 640 x 480 in mode 12, 640 x 400 in text mode.
  int PresentedWidth() const { return kWidth; }
  int PresentedHeight() const { return mode_ == 0 ? kTextRows * 16 : kHeight; }
  void Render(std::vector<std::uint32_t>& rgb) const;
  // The graphics page itself, kWidth x kHeight attributes row by row (what mode 12 shows).
  std::span<const std::uint8_t> GraphicsPage() const { return pixels_; }

  // The text grid: the CP437 character last printed into a cell (row and column from 1), 0 where
  // nothing was printed since the last clear. Drawings over a cell do not change it.
  unsigned char CharAt(int row, int column) const;
  // The characters of one row, from column 1 to 80 (cells without text as blanks).
  std::string RowText(int row) const;
  int Rows() const { return mode_ == 0 ? kTextRows : kGraphicsRows; }

 protected:
  // The device's own operations, open only through ScreenDevice: the game switches modes and
  // blanks the display through the machine, which charges and traces them.
  // Mode 12 (graphics) or 0 (text). Clears the screen and restores the standard palette.
  void SetScreenMode(int mode);
  // Blanked: the picture keeps being drawn but is presented black.
  void SetDisplayEnabled(bool on);
  // Pixels written since the last call (the machine charges them as time): every pixel a line,
  // circle, fill, PutImage or SetPixel writes on the screen, 128 for a character in graphics mode,
  // 1 for a character in text mode. Clearing, mode switches and scrolling are not charged.
  std::int64_t TakePixelCount();
  // The parts of the presented picture that may have changed since the last call, none when
  // nothing did: what drawing touched, or all of it after a clear, a scroll, a new palette
  // entry, a mode switch or blanking. A backend converts and presents only those parts.
  TouchedParts TakeChanged();
  // Whether drawing touched anything since the last TakeChanged (a look that takes nothing).
  bool Touched() const { return !touched_.Empty(); }

 private:
  int mode_ = 0;
  std::vector<std::uint8_t> pixels_;       // graphics page, kWidth * kHeight
  std::vector<std::uint8_t> cells_;        // text grid characters, kColumns * kGraphicsRows
  std::vector<std::uint8_t> cellColours_;  // text mode: fore | back << 4
  std::array<std::int32_t, 16> palette_{};
  int fore_ = 7;
  int back_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool displayEnabled_ = true;
  bool wrapPending_ = false;
  std::int64_t pixelCount_ = 0;
  // What drawing touched since the last TakeChanged.
  TouchedParts touched_{PixelRect{0, 0, kWidth, kHeight}};
  // Scratch of FloodFill: the pixels a fill has reached hold its generation, so no fill has to
  // clear the whole page first.
  std::vector<std::uint32_t> fillSeen_;
  std::uint32_t fillGeneration_ = 0;

  void Plot(int x, int y, int colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
      pixels_[y * kWidth + x] = static_cast<std::uint8_t>(colour & 15);
      ++pixelCount_;
    }
  }
  // What Plot draws is touched by its caller, once a figure: a store of a byte may alias the
  // touched rectangle, so touching pixel by pixel would cost every pixel four loads and stores.
  void TouchClipped(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kWidth - 1);
    bottom = std::min(bottom, kHeight - 1);
    if (left <= right && top <= bottom) Touch(left, top, right, bottom);
  }
  // The rectangle between two corners (both on the screen, both included) was drawn on.
  void Touch(int left, int top, int right, int bottom) {
    touched_.Add(PixelRect{left, top, right - left + 1, bottom - top + 1});
  }
  void TouchAll() { Touch(0, 0, kWidth - 1, kHeight - 1); }
  // A line from the end with the smaller x; bit counts down the style mask and carries on.
  void StyledLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t mask, int& bit);
  void SolidRow(int x1, int x2, int y, int colour);
  static constexpr std::uint16_t kSolidStyle = 0xFFFF;
  static constexpr int kStyleBits = 16;
  void PutCharacter(unsigned char c);
  void NextLine();
  void ScrollUp();
};

// The screen with its device operations: what the machine owns, and what tests of the screen
// itself use. The game is given the Screen only.
class ScreenDevice : public Screen {
 public:
  using Screen::SetDisplayEnabled;
  using Screen::SetScreenMode;
  using Screen::TakeChanged;
  using Screen::TakePixelCount;
  using Screen::Touched;
};

// The 16 rows of a CP437 glyph, top row first, bit 7 the left pixel.
const std::uint8_t* GlyphRows(unsigned char c);

}  // namespace pimu
