// The Windows icon file: a directory that Windows can read, small pictures as bitmaps with their
// rows bottom up and the see-through pixels in the mask, the largest as a PNG of its pixels.
#include "tools/icon/windows_icon.h"

#include <gtest/gtest.h>

#include <fstream>

#include "hosts/png/png_image.h"
#include "tests/support/temp_folder.h"

namespace pimu {
namespace {

std::uint32_t Read16(const std::string& s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
std::uint32_t Read32(const std::string& s, std::size_t at) {
  return Read16(s, at) | Read16(s, at + 2) << 16;
}

IconPicture Picture(int size, std::uint32_t argb) {
  IconPicture picture;
  picture.size = size;
  picture.argb.assign(static_cast<std::size_t>(size) * size, argb);
  return picture;
}

TEST(WindowsIcon, HoldsEachPictureWhereItsDirectoryEntrySays) {
  IconPicture small = Picture(3, 0xFF112233);
  small.argb[0] = 0x00000000;  // top left see-through
  small.argb[8] = 0xFFAABBCC;  // bottom right
  IconPicture large = Picture(256, 0xFF00FF00);
  large.argb[5] = 0xFF0000FF;
  const std::string ico = WindowsIconFile({small, large});

  ASSERT_GE(ico.size(), 6u + 2 * 16u);
  EXPECT_EQ(Read16(ico, 0), 0u);
  EXPECT_EQ(Read16(ico, 2), 1u);  // an icon, not a cursor
  ASSERT_EQ(Read16(ico, 4), 2u);
  EXPECT_EQ(static_cast<unsigned char>(ico[6]), 3u);
  EXPECT_EQ(static_cast<unsigned char>(ico[6 + 16]), 0u);  // 256 is written as 0
  const std::size_t smallAt = Read32(ico, 6 + 12), smallSize = Read32(ico, 6 + 8);
  const std::size_t largeAt = Read32(ico, 22 + 12), largeSize = Read32(ico, 22 + 8);
  EXPECT_EQ(smallAt, 6u + 2 * 16u);
  EXPECT_EQ(largeAt, smallAt + smallSize);
  EXPECT_EQ(largeAt + largeSize, ico.size());

  // The bitmap: a header of twice the height, rows bottom up, then the mask.
  const std::string bitmap = ico.substr(smallAt, smallSize);
  EXPECT_EQ(Read32(bitmap, 8), 6u);
  const std::size_t pixels = 40, rowBytes = 3 * 4;
  EXPECT_EQ(Read32(bitmap, pixels + 2 * 4), 0xFFAABBCCu) << "bottom row comes first";
  EXPECT_EQ(Read32(bitmap, pixels + 2 * rowBytes), 0x00000000u);
  EXPECT_EQ(Read32(bitmap, pixels + 2 * rowBytes + 4), 0xFF112233u);
  const std::size_t mask = pixels + 3 * rowBytes;
  ASSERT_EQ(bitmap.size(), mask + 3 * 4) << "one 32-bit mask row a picture row";
  EXPECT_EQ(static_cast<unsigned char>(bitmap[mask + 2 * 4]), 0x80u) << "top left is masked";
  EXPECT_EQ(static_cast<unsigned char>(bitmap[mask]), 0x00u);

  // The PNG reads back as the picture.
  testing::TempFolder folder;
  const auto png = folder.path() / "large.png";
  std::ofstream(png, std::ios::binary) << ico.substr(largeAt, largeSize);
  const PngPicture back = ReadPng(png);
  ASSERT_EQ(back.width, 256);
  EXPECT_EQ(back.rgb[5], 0x0000FFu);
  EXPECT_EQ(back.rgb[6], 0x00FF00u);
}

TEST(WindowsIcon, RefusesPicturesWindowsCannotHold) {
  IconPicture torn = Picture(4, 0xFF000000);
  torn.argb.pop_back();
  for (const IconPicture& wrong : {Picture(257, 0), Picture(0, 0), torn}) {
    EXPECT_THROW(WindowsIconFile({wrong}), std::invalid_argument) << wrong.size;
  }
}

}  // namespace
}  // namespace pimu
