// The screen device as a whole: palette, presented picture, image blocks, change tracking.
#include <gtest/gtest.h>

#include "pc/screen.h"

namespace pimu {
namespace {

TEST(Palette, StandardColoursAfterEveryModeSwitch) {
  const std::pair<int, std::uint32_t> standard[] = {{0, 0x000000},  {1, 0x0000AA}, {6, 0xAA5500},
                                                    {7, 0xAAAAAA},  {8, 0x555555}, {9, 0x5555FF},
                                                    {14, 0xFFFF55}, {15, 0xFFFFFF}};
  ScreenDevice screen;
  for (int mode : {12, 0, 12}) {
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
  screen.MoveTextCursor(25, 80);
  screen.PrintText("\xDB", false);  // a full block: every pixel in the foreground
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
  ImageBlock block = screen.SaveImage(641, 481, 638, 478);
  ASSERT_EQ(block.width, 4);
  ASSERT_EQ(block.height, 4);
  const std::uint8_t expected[16] = {11, 11, 0, 0, 11, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(block.pixels[i], expected[i]) << i;
  EXPECT_EQ(screen.ReadPixel(640, 0), -1);
  EXPECT_EQ(screen.ReadPixel(0, -1), -1);
}

TEST(ImageBlocks, PutActionsCombineWithWhatIsThere) {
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
  other.TakePixelCount();
  other.PutImage(-27, -28, disc, PutAction::Xor);  // only its bottom-right 2 x 1 stays on
  EXPECT_EQ(other.TakePixelCount(), 2);
}

TEST(Changes, TrackedForPixelsPaletteAndBlanking) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  EXPECT_TRUE(screen.TakeChanged());
  EXPECT_FALSE(screen.TakeChanged());
  screen.ReadPixel(1, 1);
  screen.SaveImage(0, 0, 9, 9);
  EXPECT_FALSE(screen.TakeChanged());
  screen.SetPixel(1, 1, 3);
  EXPECT_TRUE(screen.TakeChanged());
  screen.SetPaletteEntry(2, 5);
  EXPECT_TRUE(screen.TakeChanged());
  screen.SetDisplayEnabled(false);
  EXPECT_TRUE(screen.TakeChanged());
  screen.SetDisplayEnabled(false);
  EXPECT_FALSE(screen.TakeChanged());
  screen.PrintText("x", false);
  EXPECT_TRUE(screen.TakeChanged());
}

}  // namespace
}  // namespace pimu
