// Text output: where characters land, line ends, wrapping and scrolling, and the glyphs.
#include <gtest/gtest.h>

#include <string>

#include "pc/screen.h"

namespace pimu {
namespace {

// The parameter is the screen mode, set before each test body runs. Tests that need the last row
// ask Rows() for it, since it is 30 in mode 12 and 25 in mode 0.
class TextTest : public ::testing::TestWithParam<int> {
 protected:
  TextTest() { screen.SetScreenMode(GetParam()); }
  ScreenDevice screen;
};

TEST_P(TextTest, LineEndMovesToTheNextRow) {
  screen.MoveTextCursor(3, 10);
  screen.PrintText("Hallo", false);
  EXPECT_EQ(screen.TextCursorRow(), 3);
  EXPECT_EQ(screen.TextCursorColumn(), 15);
  screen.PrintText("!", true);
  EXPECT_EQ(screen.TextCursorRow(), 4);
  EXPECT_EQ(screen.TextCursorColumn(), 1);
  // Columns count from 1 but string positions from 0, so column 10 is position 9.
  EXPECT_EQ(screen.RowText(3).substr(9, 6), "Hallo!");
  // A cell nothing was printed to reads as 0, not as a blank.
  EXPECT_EQ(screen.CharAt(3, 9), 0);
}

TEST_P(TextTest, TextFillingColumn80AddsNoEmptyRow) {
  std::string wall(80, '\xC4');
  screen.MoveTextCursor(5, 1);
  screen.PrintText(wall, true);
  // The first wall fills row 5, and its line end must count as the same step as the wrap. If both
  // were carried out, row 6 would stay empty and this wall would land on row 7.
  screen.PrintText(wall, true);
  EXPECT_EQ(screen.RowText(5), wall);
  EXPECT_EQ(screen.RowText(6), wall);
  EXPECT_EQ(screen.TextCursorRow(), 7);
  EXPECT_EQ(screen.TextCursorColumn(), 1);
  // Without a line end the wrap waits for the next character.
  screen.MoveTextCursor(10, 78);
  screen.PrintText("abc", false);
  // The cursor reports the next row at once, although the wrap is still pending. The difference
  // shows on the last row, where the scroll waits for another character.
  EXPECT_EQ(screen.TextCursorRow(), 11);
  EXPECT_EQ(screen.TextCursorColumn(), 1);
  EXPECT_EQ(screen.CharAt(10, 80), 'c');
  screen.PrintText("d", false);
  EXPECT_EQ(screen.CharAt(11, 1), 'd');
  EXPECT_EQ(screen.TextCursorColumn(), 2);
}

TEST_P(TextTest, LineEndOnTheLastRowScrollsUp) {
  int last = screen.Rows();
  screen.MoveTextCursor(2, 1);
  screen.PrintText("zweite", false);
  screen.MoveTextCursor(last, 1);
  // The line end moves the rows up by one: row 2 becomes row 1, this text ends on last - 1 and a
  // blank row comes in below.
  screen.PrintText("unten", true);
  EXPECT_EQ(screen.RowText(1).substr(0, 6), "zweite");
  EXPECT_EQ(screen.RowText(last - 1).substr(0, 5), "unten");
  EXPECT_EQ(screen.RowText(last), std::string(80, ' '));
  EXPECT_EQ(screen.TextCursorRow(), last);
  EXPECT_EQ(screen.TextCursorColumn(), 1);
}

TEST_P(TextTest, BottomRightCellWithoutLineEndDoesNotScroll) {
  int last = screen.Rows();
  screen.MoveTextCursor(1, 1);
  screen.PrintText("oben", false);
  screen.MoveTextCursor(last, 80);
  screen.PrintText("Q", false);
  EXPECT_EQ(screen.CharAt(last, 80), 'Q');
  EXPECT_EQ(screen.RowText(1).substr(0, 4), "oben");
  screen.PrintText("R", false);  // now it wraps, and the wrap scrolls
  EXPECT_EQ(screen.CharAt(last - 1, 80), 'Q');
  EXPECT_EQ(screen.CharAt(last, 1), 'R');
}

TEST_P(TextTest, ClearScreenEmptiesTheGridAndHomesTheCursor) {
  screen.MoveTextCursor(7, 7);
  screen.PrintText("x", false);
  screen.ClearScreen();
  EXPECT_EQ(screen.CharAt(7, 7), 0);
  EXPECT_EQ(screen.TextCursorRow(), 1);
  EXPECT_EQ(screen.TextCursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothModes, TextTest, ::testing::Values(12, 0),
                         [](const auto& info) { return info.param == 12 ? "Graphics" : "Text"; });

TEST(TextGrid, RowsPerMode) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  EXPECT_EQ(screen.Rows(), 30);
  screen.SetScreenMode(0);
  EXPECT_EQ(screen.Rows(), 25);
}

TEST(TextNumbers, DisplayForm) {
  const std::pair<long, const char*> cases[] = {
      {15, " 15 "}, {0, " 0 "}, {-3, "-3 "}, {-32768, "-32768 "}, {1040, " 1040 "}};
  for (auto [value, form] : cases) EXPECT_EQ(Screen::DisplayForm(value), form) << value;
  ScreenDevice screen;
  screen.PrintNumber(-3, false);
  screen.PrintNumber(15, true);
  // A number has a blank where a minus sign would stand and one more blank after it, so "-3 " and
  // " 15 " meet with two blanks between them.
  EXPECT_EQ(screen.RowText(1).substr(0, 7), "-3  15 ");
  EXPECT_EQ(screen.TextCursorRow(), 2);
}

TEST(GraphicsText, CharacterReplacesItsWholeCell) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  // Colour 9 everywhere makes the unlit pixels of the glyph count too: they must turn to 0, not
  // keep what was under them.
  screen.DrawLine(0, 0, 639, 479, 9, LineForm::FilledBox);
  screen.SetTextColor(14);
  screen.MoveTextCursor(2, 3);
  // Drops the pixels of the box, which leaves the cell's 8 * 16 = 128, lit and unlit alike.
  screen.TakePixelCount();
  screen.PrintText("A", false);
  EXPECT_EQ(screen.TakePixelCount(), 128);
  const std::uint8_t* glyph = GlyphRows('A');
  int lit = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Row 2, column 3 starts at x = 16, y = 16. Bit 0x80 is the leftmost pixel of a glyph row,
      // so x = 2 tests 0x20.
      int expected = (glyph[y] & (0x80 >> x)) ? 14 : 0;
      lit += expected != 0;
      EXPECT_EQ(screen.ReadPixel(16 + x, 16 + y), expected) << x << "," << y;
    }
  }
  // A blank glyph would pass the loop above, so the letter must also light some pixels.
  EXPECT_GT(lit, 10);
  EXPECT_EQ(screen.ReadPixel(15, 16), 9);  // the cells beside it are untouched
  EXPECT_EQ(screen.ReadPixel(24, 31), 9);
}

TEST(GraphicsText, ScrollMovesThePixelsUpOneRow) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  screen.SetPixel(100, 100, 6);
  screen.SetPixel(100, 470, 6);
  screen.MoveTextCursor(30, 1);
  // No text, only the line end on row 30: pixels move up 16, from y 100 to 84 and from 470 to 454,
  // and the row let in below is colour 0.
  screen.PrintText("", true);
  EXPECT_EQ(screen.ReadPixel(100, 84), 6);
  EXPECT_EQ(screen.ReadPixel(100, 100), 0);
  EXPECT_EQ(screen.ReadPixel(100, 454), 6);
  EXPECT_EQ(screen.ReadPixel(100, 470), 0);
}

// The glyphs the game draws with must look like themselves.
int RowBits(unsigned char c, int row) {
  return GlyphRows(c)[row];
}

TEST(Glyphs, BlankAndLetters) {
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(RowBits(0, row), 0);
    EXPECT_EQ(RowBits(32, row), 0);
  }
  for (int c : {int{'A'}, int{'x'}, int{'7'}, 0x84, 0x94, 0x81, 0xE1, 0x8E, 1, 3}) {
    int bits = 0;
    for (int row = 0; row < 16; ++row) bits |= RowBits(c, row);
    EXPECT_NE(bits, 0) << c;
  }
  // A-umlaut is A with dots: the two differ only above the letter.
  int differing = 0;
  for (int row = 0; row < 16; ++row) differing += RowBits('A', row) != RowBits(0x8E, row);
  EXPECT_GT(differing, 0);
}

TEST(Glyphs, LineDrawingCharactersJoinTheirNeighbours) {
  int horizontal = -1;
  for (int row = 0; row < 16; ++row) {
    if (RowBits(196, row) == 0xFF) {
      EXPECT_EQ(horizontal, -1) << "one full row only";
      horizontal = row;
    } else {
      EXPECT_EQ(RowBits(196, row), 0);
    }
  }
  // The row found here indexes the next glyph, so the test must stop if there was none.
  ASSERT_GE(horizontal, 0);
  // The up-and-horizontal piece: the same bar, a single stem above it from the top, nothing below.
  EXPECT_EQ(RowBits(193, horizontal), 0xFF);
  int stem = RowBits(193, 0);
  // Clearing the lowest set bit leaves 0 for a single bit (0x10 & 0x0F) but also for 0, so the
  // next check rules out an empty stem.
  EXPECT_EQ(stem & (stem - 1), 0);
  EXPECT_NE(stem, 0);
  for (int row = 0; row < horizontal; ++row) EXPECT_EQ(RowBits(193, row), stem);
  for (int row = horizontal + 1; row < 16; ++row) EXPECT_EQ(RowBits(193, row), 0);
}

// Counts the set bits: each turn clears the lowest, so 0x0C goes to 0x08, then to 0, and gives 2.
int Width(int bits) {
  int n = 0;
  for (; bits; bits &= bits - 1) ++n;
  return n;
}

TEST(Glyphs, PointersAndArrow) {
  // Right pointer: rows grow from the left edge to a tip and shrink again; left pointer mirrors it.
  int widest = 0;
  for (int row = 0; row < 16; ++row) {
    int right = RowBits(16, row), left = RowBits(17, row);
    if (right) {
      EXPECT_TRUE(right & 0x80) << row;
    }
    if (left) {
      EXPECT_TRUE(left & 0x01) << row;
    }
    EXPECT_EQ(Width(right), Width(left)) << row;
    widest = std::max(widest, Width(right));
  }
  EXPECT_GE(widest, 6);
  // Down arrow: a one-pixel stem above a head that is widest near the stem's end.
  int firstRow = 0;
  while (firstRow < 16 && RowBits(25, firstRow) == 0) ++firstRow;
  int lastRow = 15;
  while (lastRow > 0 && RowBits(25, lastRow) == 0) --lastRow;
  // For a blank glyph the searches end at 16 and 0, so this also stops the test before row 16 is
  // read.
  ASSERT_LT(firstRow, lastRow);
  EXPECT_EQ(Width(RowBits(25, firstRow)), 1);
  EXPECT_EQ(Width(RowBits(25, lastRow)), 1);
  int headWidth = 0;
  for (int row = firstRow; row <= lastRow; ++row)
    headWidth = std::max(headWidth, Width(RowBits(25, row)));
  EXPECT_GE(headWidth, 3);
  EXPECT_EQ(Width(RowBits(25, (firstRow + lastRow) / 2 - 1)), 1);
}

}  // namespace
}  // namespace pimu
