// The screen device: modes, palette, text output, the text grid and the presented picture.
// The drawing primitives are in screen_drawing.cpp and screen_circle.cpp.
#include "pc/screen.h"

#include <algorithm>
#include <cstring>

namespace pimu {
namespace {

constexpr std::uint8_t kGlyphs[256][16] = {
#include "pc/glyphs_cp437.inc"
};

// The VGA's standard palette, 6 bits a channel, as 65536 * blue + 256 * green + red.
constexpr std::int32_t Rgb6(int red, int green, int blue) {
  return 65536 * blue + 256 * green + red;
}
constexpr std::array<std::int32_t, 16> kStandardPalette = {
    Rgb6(0, 0, 0),    Rgb6(0, 0, 42),   Rgb6(0, 42, 0),   Rgb6(0, 42, 42),
    Rgb6(42, 0, 0),   Rgb6(42, 0, 42),  Rgb6(42, 21, 0),  Rgb6(42, 42, 42),
    Rgb6(21, 21, 21), Rgb6(21, 21, 63), Rgb6(21, 63, 21), Rgb6(21, 63, 63),
    Rgb6(63, 21, 21), Rgb6(63, 21, 63), Rgb6(63, 63, 21), Rgb6(63, 63, 63)};

// 6-bit channel to 8 bits, rounded: 21 -> 85, 42 -> 170, 63 -> 255.
std::uint32_t Channel8(std::int32_t v6) {
  // Adding half the divisor rounds to nearest: 32 gives 16383 / 126 = 130, where plain division
  // would give 129.
  return static_cast<std::uint32_t>((v6 * 510 + 63) / 126);
}

}  // namespace

const std::uint8_t* GlyphRows(unsigned char c) {
  return kGlyphs[c];
}

Screen::Screen()
    : pixels_(kWidth * kHeight, 0),
      cells_(kColumns * kGraphicsRows, 0),
      cellColours_(kColumns * kGraphicsRows, 0),
      fillSeen_(kWidth * kHeight, 0) {
  // The buffers are sized for the larger graphics page, so a mode switch never resizes them. This
  // call also fills the palette, which starts as all zeros.
  SetScreenMode(0);
}

void Screen::SetScreenMode(int mode) {
  // Any mode but 12 counts as text mode.
  mode_ = mode == 12 ? 12 : 0;
  palette_ = kStandardPalette;
  // Each mode starts with its own default text colour: white in graphics, light grey in text.
  fore_ = mode_ == 12 ? 15 : 7;
  back_ = 0;
  // Comes last, because clearing fills the cell colours from the text colours just set.
  ClearScreen();
}

void Screen::ClearScreen() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  std::fill(cells_.begin(), cells_.end(), 0);
  // Text mode clears to the current background colour, as CLS does.
  std::fill(cellColours_.begin(), cellColours_.end(),
            static_cast<std::uint8_t>(fore_ | back_ << 4));
  row_ = 1;
  column_ = 1;
  wrapPending_ = false;
  TouchAll();
}

void Screen::SetPaletteEntry(int attribute, std::int32_t colour) {
  if (attribute < 0 || attribute > 15) return;
  std::int32_t red = colour & 63;
  std::int32_t green = (colour >> 8) & 63;
  std::int32_t blue = (colour >> 16) & 63;
  palette_[attribute] = Rgb6(red, green, blue);
  // Pixels and cells hold attributes, not colours, so a new entry recolours what is already drawn.
  TouchAll();
}

std::uint32_t Screen::PaletteRgb(int attribute) const {
  std::int32_t entry = palette_[attribute & 15];
  // The entry has red in its low byte, the result has it in the high one: an entry of 42 (red
  // only) becomes 0xAA0000.
  return Channel8(entry & 63) << 16 | Channel8((entry >> 8) & 63) << 8 |
         Channel8((entry >> 16) & 63);
}

void Screen::SetDisplayEnabled(bool on) {
  if (on != displayEnabled_) TouchAll();
  displayEnabled_ = on;
}

void Screen::SetTextColor(int fore, int back) {
  fore_ = fore & 15;
  // A negative back keeps the background as it is. Backgrounds stop at 7, while the text colour
  // goes up to 15.
  if (back >= 0) back_ = back & 7;
}

void Screen::MoveTextCursor(int row, int column) {
  row_ = std::clamp(row, 1, Rows());
  column_ = std::clamp(column, 1, kColumns);
  // A wrap left over from column 80 would otherwise send the next character to the row below the
  // new position.
  wrapPending_ = false;
}

int Screen::TextCursorRow() const {
  // On the last row the reading stays there, since the wrap will scroll the page instead of moving
  // the cursor down.
  return wrapPending_ ? std::min(row_ + 1, Rows()) : row_;
}

int Screen::TextCursorColumn() const {
  return wrapPending_ ? 1 : column_;
}

void Screen::PrintText(std::string_view cp437, bool lineEnd) {
  for (char c : cp437) {
    // A wrap is carried out only when another character needs the room. Of 81 characters printed
    // from column 1, the 80th leaves column_ at 80 with the wrap pending, and the 81st first moves
    // to the next row.
    if (wrapPending_) NextLine();
    PutCharacter(static_cast<unsigned char>(c));
    if (column_ == kColumns) {
      wrapPending_ = true;
    } else {
      ++column_;
    }
  }
  if (lineEnd) NextLine();
}

std::string Screen::DisplayForm(long value) {
  // 5 becomes " 5 " and -5 becomes "-5 ".
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

void Screen::PrintNumber(long value, bool lineEnd) {
  PrintText(DisplayForm(value), lineEnd);
}

void Screen::PutCharacter(unsigned char c) {
  // Not checked against the grid: row_ and column_ stay within it through MoveTextCursor,
  // PrintText and NextLine.
  std::size_t cell = static_cast<std::size_t>(row_ - 1) * kColumns + (column_ - 1);
  cells_[cell] = c;
  int left = 8 * (column_ - 1);
  int top = 16 * (row_ - 1);
  Touch(left, top, left + 7, top + 15);
  // Text mode records only the character and its colours; Render draws the glyph from them later.
  if (mode_ == 0) {
    cellColours_[cell] = static_cast<std::uint8_t>(fore_ | back_ << 4);
    ++pixelCount_;
    return;
  }
  // In graphics the whole cell is replaced: glyph pixels in the text colour, the rest 0.
  const std::uint8_t* glyph = kGlyphs[c];
  for (int y = 0; y < 16; ++y) {
    std::uint8_t* line = &pixels_[(top + y) * kWidth + left];
    for (int x = 0; x < 8; ++x) {
      line[x] = (glyph[y] & (0x80 >> x)) ? static_cast<std::uint8_t>(fore_) : 0;
    }
  }
  // Counted in one go, because these pixels are written directly and not through Plot.
  pixelCount_ += 8 * 16;
}

void Screen::NextLine() {
  wrapPending_ = false;
  column_ = 1;
  if (row_ < Rows()) {
    ++row_;
  } else {
    // The cursor stays on the last row, which the scroll has just emptied.
    ScrollUp();
  }
}

void Screen::ScrollUp() {
  int rows = Rows();
  // Source and target overlap, hence memmove. Only the rows of the current mode move: 24 * 80 =
  // 1920 cells in text mode.
  std::memmove(cells_.data(), cells_.data() + kColumns, (rows - 1) * kColumns);
  std::memmove(cellColours_.data(), cellColours_.data() + kColumns, (rows - 1) * kColumns);
  std::size_t last = static_cast<std::size_t>(rows - 1) * kColumns;
  std::fill_n(cells_.begin() + last, kColumns, 0);
  std::fill_n(cellColours_.begin() + last, kColumns, static_cast<std::uint8_t>(fore_ | back_ << 4));
  // The graphics page has to follow its text cells: one text row is 16 pixel rows, and the freed
  // rows become attribute 0, whatever the background colour.
  if (mode_ == 12) {
    std::memmove(pixels_.data(), pixels_.data() + 16 * kWidth, (kHeight - 16) * kWidth);
    std::fill(pixels_.end() - 16 * kWidth, pixels_.end(), 0);
  }
  TouchAll();
}

unsigned char Screen::CharAt(int row, int column) const {
  if (row < 1 || row > Rows() || column < 1 || column > kColumns) return 0;
  return cells_[(row - 1) * kColumns + (column - 1)];
}

std::string Screen::RowText(int row) const {
  std::string text(kColumns, ' ');
  for (int c = 1; c <= kColumns; ++c) {
    // A row outside the grid reads as 0 in every column, so it comes back as 80 blanks.
    unsigned char ch = CharAt(row, c);
    if (ch != 0) text[c - 1] = static_cast<char>(ch);
  }
  return text;
}

void Screen::Render(std::vector<std::uint32_t>& rgb) const {
  int height = PresentedHeight();
  // Sizes the picture and makes it black, which is already the whole result while the display is
  // blanked.
  rgb.assign(static_cast<std::size_t>(kWidth) * height, 0);
  if (!displayEnabled_) return;
  std::array<std::uint32_t, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = PaletteRgb(i);
  if (mode_ == 12) {
    // In mode 12 the presented height is kHeight, so rgb has exactly one entry for each pixel of
    // the page.
    std::transform(pixels_.begin(), pixels_.end(), rgb.begin(),
                   [&](std::uint8_t p) { return colours[p & 15]; });
    return;
  }
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      std::size_t cell = static_cast<std::size_t>(row) * kColumns + column;
      // A cell without text holds 0 and is drawn with glyph 0 in the colours it was cleared to.
      const std::uint8_t* glyph = kGlyphs[cells_[cell]];
      std::uint32_t fore = colours[cellColours_[cell] & 15];
      std::uint32_t back = colours[cellColours_[cell] >> 4];
      for (int y = 0; y < 16; ++y) {
        // Row 1, column 2 (both from 0) starts at 16 * 640 + 16 = 10256.
        std::uint32_t* out = &rgb[(16 * row + y) * kWidth + 8 * column];
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? fore : back;
      }
    }
  }
}

std::int64_t Screen::TakePixelCount() {
  std::int64_t count = pixelCount_;
  // Starting again from 0 keeps the same pixels from being charged twice.
  pixelCount_ = 0;
  return count;
}

TouchedParts Screen::TakeChanged() {
  // TouchAll marks all 480 rows in either mode, but text mode presents only 400, so the parts are
  // limited to the height presented now.
  TouchedParts touched = touched_.Within({0, 0, kWidth, PresentedHeight()});
  touched_ = TouchedParts{};
  return touched;
}

}  // namespace pimu
