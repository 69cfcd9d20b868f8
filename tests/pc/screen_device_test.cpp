// The screen device as a whole: palette, presented picture, image blocks, change tracking.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pc/screen.h"

namespace pimu {
namespace {

TEST(Palette, StandardColoursAfterEveryModeSwitch) {
  const std::pair<int, std::uint32_t> standard[] = {{0, 0x000000},  {1, 0x0000AA}, {6, 0xAA5500},
                                                    {7, 0xAAAAAA},  {8, 0x555555}, {9, 0x5555FF},
                                                    {14, 0xFFFF55}, {15, 0xFFFFFF}};
  ScreenDevice screen;
  // Entries 1 and 6 are spoiled before each switch, so a switch that left either of them alone
  // would fail. The run 12, 0, 12 enters both modes, and graphics again after text.
  for (int mode : {12, 0, 12}) {
    // An entry packs its channels as blue * 65536 + green * 256 + red, each from 0 to 63, while
    // PaletteRgb answers in 0xRRGGBB order. Green 32 therefore becomes the middle byte 0x82 and
    // blue 63 the low byte 0xFF.
    screen.SetPaletteEntry(1, 65536 * 63 + 256 * 32);  // blue 63, green 32, red 0
    screen.SetPaletteEntry(6, 0);
    EXPECT_EQ(screen.PaletteRgb(1), 0x0082FFu);  // 32 * 255 / 63 = 129.5 rounds to 130
    screen.SetScreenMode(mode);
    for (auto [attribute, rgb] : standard) {
      EXPECT_EQ(screen.PaletteRgb(attribute), rgb) << "mode " << mode << " colour " << attribute;
    }
  }
}

TEST(Palette, ChannelsAreSixBitsEach) {
  ScreenDevice screen;
  screen.SetPaletteEntry(3, 65536 * 1 + 256 * 62 + 63);
  EXPECT_EQ(screen.PaletteRgb(3), 0xFFFB04u);  // 63 -> 255, 62 -> 251, 1 -> 4
}

TEST(Render, GraphicsGoThroughThePaletteAndBlankToBlack) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  // The page keeps attribute 4, not a colour: the entry changes after the pixel is drawn and still
  // decides what Render shows. Red 21 scales to 85 (0x55) and green 63 to 255.
  screen.SetPixel(5, 7, 4);
  screen.SetPaletteEntry(4, 65536 * 0 + 256 * 63 + 21);
  std::vector<std::uint32_t> rgb;
  screen.Render(rgb);
  ASSERT_EQ(rgb.size(), 640u * 480u);
  EXPECT_EQ(rgb[7 * 640 + 5], 0x55FF00u);
  EXPECT_EQ(rgb[7 * 640 + 6], 0u);
  screen.SetDisplayEnabled(false);
  screen.Render(rgb);
  EXPECT_EQ(rgb[7 * 640 + 5], 0u);
  EXPECT_EQ(screen.ReadPixel(5, 7), 4);  // the picture stays behind the blank
  screen.SetDisplayEnabled(true);
  screen.Render(rgb);
  EXPECT_EQ(rgb[7 * 640 + 5], 0x55FF00u);
}

TEST(Render, TextModeDrawsCellsInTheirColours) {
  ScreenDevice screen;
  screen.SetScreenMode(0);
  screen.SetTextColor(14, 1);
  // Row 25, column 80 is the last cell, x 632 to 639 and y 384 to 399, so its corner is the last
  // pixel of the picture.
  screen.MoveTextCursor(25, 80);
  screen.PrintText("\xDB", false);  // a full block: every pixel in the foreground
  // A cell keeps the colours it was printed with; this later change must not recolour the block.
  screen.SetTextColor(7, 4);
  screen.MoveTextCursor(1, 1);
  screen.PrintText(" ", false);
  std::vector<std::uint32_t> rgb;
  screen.Render(rgb);
  ASSERT_EQ(rgb.size(), 640u * 400u);
  EXPECT_EQ(screen.PresentedHeight(), 400);
  EXPECT_EQ(rgb[399 * 640 + 639], 0xFFFF55u);
  EXPECT_EQ(rgb[0], 0xAA0000u);  // a blank in the background colour
  EXPECT_EQ(rgb[16 * 640], 0u);  // untouched cells are black
}

TEST(ImageBlocks, SaveIsInclusiveAndOffScreenPartsAreZero) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  screen.DrawLine(636, 476, 639, 479, 11, LineForm::FilledBox);
  // The corners come reversed and reach two pixels past both edges. Both ends count, so x runs
  // from 638 to 641 and y from 478 to 481: a 4 x 4 block with only its top left 2 x 2 on the
  // screen.
  ImageBlock block = screen.SaveImage(641, 481, 638, 478);
  ASSERT_EQ(block.width, 4);
  ASSERT_EQ(block.height, 4);
  const std::uint8_t expected[16] = {11, 11, 0, 0, 11, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(block.pixels[i], expected[i]) << i;
  // A single read off the screen gives -1, unlike the 0 that SaveImage stores there, so it can be
  // told from colour 0.
  EXPECT_EQ(screen.ReadPixel(640, 0), -1);
  EXPECT_EQ(screen.ReadPixel(0, -1), -1);
}

TEST(ImageBlocks, PutActionsCombineWithWhatIsThere) {
  // The screen holds 10 (1010) and the block 6 (0110): And leaves 0010, Or 1110 and Xor 1100.
  // Preset writes the block inverted in four bits, 15 - 6 = 9.
  const std::pair<PutAction, int> cases[] = {{PutAction::Pset, 6},
                                             {PutAction::Preset, 9},
                                             {PutAction::And, 2},
                                             {PutAction::Or, 14},
                                             {PutAction::Xor, 12}};
  ImageBlock six{1, 1, {6}};
  for (auto [action, result] : cases) {
    ScreenDevice screen;
    screen.SetScreenMode(12);
    screen.SetPixel(50, 60, 10);
    screen.PutImage(50, 60, six, action);
    EXPECT_EQ(screen.ReadPixel(50, 60), result) << static_cast<int>(action);
  }
}

TEST(ImageBlocks, PutIsClippedAndRoundTrips) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  screen.DrawCircle(30, 30, 14, 5);
  screen.FloodFill(30, 30, 12, 5);
  ImageBlock disc = screen.SaveImage(16, 16, 44, 44);
  ScreenDevice other;
  other.SetScreenMode(12);
  other.PutImage(16, 16, disc, PutAction::Pset);
  EXPECT_EQ(other.SaveImage(16, 16, 44, 44).pixels, disc.pixels);
  // Taking the count also restarts it, so the first PutImage is not in the total below.
  other.TakePixelCount();
  // Columns 27 and 28 of the 29 land on x 0 and 1, row 28 on y 0. The disc's corner is colour 0,
  // so Xor alters nothing there: the count is of pixels written, not of pixels changed.
  other.PutImage(-27, -28, disc, PutAction::Xor);  // only its bottom-right 2 x 1 stays on
  EXPECT_EQ(other.TakePixelCount(), 2);
}

// What a backend is told to look at again after each kind of drawing: the touched part only,
// clipped to the screen, or the whole picture where every pixel may have changed (here the
// rectangle around the parts; a box outline is its four edges, see below).
TEST(Changes, TouchedPartForDrawingWholePictureForClearsPalettesAndBlanking) {
  constexpr PixelRect kWhole{0, 0, 640, 480};
  struct Case {
    const char* what;
    void (*draw)(ScreenDevice&);
    PixelRect want;  // empty: nothing changed
  };
  // Rectangles are x, y, width, height with both drawn ends counted: pixels (3, 4) and (10, 1)
  // span 8 columns and 4 rows. Text cells are 8 x 16, so row 30, column 2 starts at x = 8, y = 29
  // * 16 = 464.
  const Case cases[] = {
      {"reading", [](ScreenDevice& s) { s.ReadPixel(1, 1), s.SaveImage(0, 0, 9, 9); }, {}},
      {"one pixel", [](ScreenDevice& s) { s.SetPixel(3, 4, 2); }, PixelRect{3, 4, 1, 1}},
      {"two pixels", [](ScreenDevice& s) { s.SetPixel(3, 4, 2), s.SetPixel(10, 1, 2); },
       PixelRect{3, 1, 8, 4}},
      {"a pixel off the screen", [](ScreenDevice& s) { s.SetPixel(640, 4, 2); }, {}},
      {"box outline", [](ScreenDevice& s) { s.DrawLine(1, 330, 172, 356, 15, LineForm::Box); },
       PixelRect{1, 330, 172, 27}},
      {"filled box over the edge",
       [](ScreenDevice& s) { s.DrawLine(600, 470, 700, 500, 3, LineForm::FilledBox); },
       PixelRect{600, 470, 40, 10}},
      {"character", [](ScreenDevice& s) { s.MoveTextCursor(30, 2), s.PrintText("x", false); },
       PixelRect{8, 464, 8, 16}},
      {"fill",
       [](ScreenDevice& s) {
         s.DrawLine(10, 10, 20, 30, 5, LineForm::Box);
         // Forgets the outline, so that only the fill is left: the inside of the box, x 11 to 19
         // and y 11 to 29.
         s.TakeChanged();
         s.FloodFill(15, 15, 6, 5);
       },
       PixelRect{11, 11, 9, 19}},
      {"image block half off the screen",
       [](ScreenDevice& s) {
         ImageBlock block{10, 10, std::vector<std::uint8_t>(100, 1)};
         s.PutImage(-5, 475, block, PutAction::Pset);
       },
       PixelRect{0, 475, 5, 5}},
      {"palette entry", [](ScreenDevice& s) { s.SetPaletteEntry(2, 5); }, kWhole},
      {"clear", [](ScreenDevice& s) { s.ClearScreen(); }, kWhole},
      {"blanking", [](ScreenDevice& s) { s.SetDisplayEnabled(false); }, kWhole},
      {"blanking twice",
       [](ScreenDevice& s) {
         s.SetDisplayEnabled(false);
         s.TakeChanged();
         s.SetDisplayEnabled(false);
       },
       {}},
      {"scrolling",
       [](ScreenDevice& s) {
         // Row 30 is the last, so the line end scrolls and moves the whole picture.
         s.MoveTextCursor(30, 1);
         s.PrintText("", true);
       },
       kWhole},
      {"text mode", [](ScreenDevice& s) { s.SetScreenMode(0); }, PixelRect{0, 0, 640, 400}},
      {"character in text mode",
       [](ScreenDevice& s) {
         s.SetScreenMode(0);
         // Drops the whole-picture change of the mode switch, which would swallow the single cell.
         s.TakeChanged();
         s.MoveTextCursor(25, 80);
         s.PrintText("x", false);
       },
       PixelRect{632, 384, 8, 16}},
  };
  for (const Case& c : cases) {
    ScreenDevice screen;
    screen.SetScreenMode(12);
    // The mode switch itself touches the whole picture. Taking the changes also empties them, as
    // the second call proves, so what is taken after the draw belongs to the case alone.
    EXPECT_EQ(screen.TakeChanged().Around(), kWhole) << c.what;
    EXPECT_TRUE(screen.TakeChanged().Empty()) << c.what;
    c.draw(screen);
    const TouchedParts changed = screen.TakeChanged();
    EXPECT_EQ(changed.Around(), c.want) << c.what;
    EXPECT_EQ(changed.Empty(), c.want.Empty()) << c.what;
  }
}

// Overlapping parts count twice, so the sum can exceed the pixels covered but never falls short of
// them.
long long Area(const TouchedParts& parts) {
  long long area = 0;
  for (const PixelRect& part : parts) area += static_cast<long long>(part.w) * part.h;
  return area;
}

// Every pixel that differs between the two pages lies in one of the parts.
::testing::AssertionResult CoversEveryChange(const std::vector<std::uint8_t>& before,
                                             const ScreenDevice& screen,
                                             const TouchedParts& parts) {
  const std::span<const std::uint8_t> after = screen.GraphicsPage();
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * Screen::kWidth + x;
      // The check goes one way only: a part may hold unchanged pixels, but a changed pixel outside
      // the parts fails.
      if (before[i] == after[i]) continue;
      bool covered = false;
      for (const PixelRect& part : parts) covered = covered || part.Contains(x, y);
      if (!covered) return ::testing::AssertionFailure() << "pixel " << x << "," << y;
    }
  }
  return ::testing::AssertionSuccess();
}

// A wipe draws box outlines nested one inside the other, a few between two looks of a backend:
// what it touched is four bands along the edges, a small part of the boxes they frame.
TEST(Changes, NestedBoxOutlinesAreTheirEdgesNotTheirBoxes) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  // The outlines below are drawn in colour 0, so the page needs another colour first; on a blank
  // page they would change nothing and the cover check would prove nothing.
  screen.DrawLine(0, 0, 639, 479, 7, LineForm::FilledBox);
  for (int first : {0, 40, 120, 200}) {
    screen.TakeChanged();
    // GraphicsPage gives a view of the page, so the earlier picture must be copied to outlast the
    // drawing.
    const std::vector<std::uint8_t> before(screen.GraphicsPage().begin(),
                                           screen.GraphicsPage().end());
    for (int i = first; i < first + 12; i += 2) {
      // (2 * i + 1) / 3 is two thirds of i, rounded: i = 40 gives 81 / 3 = 27, a box from (40, 27)
      // to (600, 453). With i = 0 the far corner is (640, 480), just off the screen, so only the
      // top and left edges show.
      screen.DrawLine(i, (2 * i + 1) / 3, 640 - i, 480 - (2 * i + 1) / 3, 0, LineForm::Box);
    }
    const TouchedParts changed = screen.TakeChanged();
    EXPECT_TRUE(CoversEveryChange(before, screen, changed)) << "from " << first;
    const PixelRect around = changed.Around();
    // From 0 the outlines span the whole screen, so the parts together must stay under 640 * 480 /
    // 4 = 76800 pixels.
    EXPECT_LT(Area(changed), static_cast<long long>(around.w) * around.h / 4) << "from " << first;
  }
}

// Whatever is drawn and however the parts are joined, no changed pixel is left out of them.
TEST(Changes, EveryChangedPixelLiesInATouchedPart) {
  // The fixed seed repeats the same figures in every run, so a failing round can be reproduced.
  std::mt19937 random(7);
  // Gives -20 to size + 19, so figures also start or end off the screen and get clipped.
  auto coordinate = [&](int size) { return static_cast<int>(random() % (size + 40)) - 20; };
  for (int round = 0; round < 40; ++round) {
    ScreenDevice screen;
    screen.SetScreenMode(12);
    screen.TakeChanged();
    const std::vector<std::uint8_t> before(screen.GraphicsPage().begin(),
                                           screen.GraphicsPage().end());
    const int figures = 1 + static_cast<int>(random() % 12);
    for (int f = 0; f < figures; ++f) {
      const int x1 = coordinate(Screen::kWidth), y1 = coordinate(Screen::kHeight);
      const int x2 = coordinate(Screen::kWidth), y2 = coordinate(Screen::kHeight);
      // Never 0, the colour of the fresh page, so that a figure drawn there shows as a change.
      const int colour = 1 + static_cast<int>(random() % 15);
      switch (random() % 5) {
        case 0:
          screen.DrawLine(x1, y1, x2, y2, colour);
          break;
        case 1:
          screen.DrawLine(x1, y1, x2, y2, colour, LineForm::Box);
          break;
        case 2:
          screen.SetPixel(x1, y1, colour);
          break;
        case 3:
          screen.DrawCircle(x1, y1, random() % 60, colour);
          break;
        default:
          screen.FloodFill(x1, y1, colour, colour);
          break;
      }
    }
    EXPECT_TRUE(CoversEveryChange(before, screen, screen.TakeChanged())) << "round " << round;
  }
}

}  // namespace
}  // namespace pimu
