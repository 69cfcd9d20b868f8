#include "tools/icon/windows_icon.h"

#include <stdexcept>

#include "hosts/png/png_image.h"

namespace pimu {
namespace {

constexpr int kLargestIcon = 256;
constexpr int kPngFromSize = 256;  // from this size on the picture is stored as PNG
constexpr std::uint16_t kIconType = 1;
constexpr std::uint32_t kDirectorySize = 6;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint32_t kBitmapHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 32;
constexpr std::uint8_t kOpaqueFrom = 0x80;  // alpha from which the mask counts a pixel shown

void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A bitmap as icons store it: the header with twice the height (picture and mask), the rows
// bottom up in blue, green, red, alpha, then the mask of the transparent pixels.
std::string BitmapImage(const IconPicture& picture) {
  const int size = picture.size;
  std::string out;
  Put32(out, kBitmapHeaderSize);
  Put32(out, static_cast<std::uint32_t>(size));
  Put32(out, static_cast<std::uint32_t>(size * 2));
  Put16(out, 1);  // planes
  Put16(out, kBitsPerPixel);
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // no compression, sizes and colours left to Windows
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const std::uint32_t argb = picture.argb[static_cast<std::size_t>(y) * size + x];
      out += static_cast<char>(argb & 0xFF);
      out += static_cast<char>((argb >> 8) & 0xFF);
      out += static_cast<char>((argb >> 16) & 0xFF);
      out += static_cast<char>(argb >> 24);
    }
  }
  const int maskRowBytes = (size + 31) / 32 * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(maskRowBytes), '\0');
    for (int x = 0; x < size; ++x) {
      const std::uint32_t argb = picture.argb[static_cast<std::size_t>(y) * size + x];
      if ((argb >> 24) < kOpaqueFrom) row[x / 8] |= static_cast<char>(0x80 >> (x % 8));
    }
    out += row;
  }
  return out;
}

}  // namespace

std::string WindowsIconFile(const std::vector<IconPicture>& pictures) {
  std::vector<std::string> images;
  for (const IconPicture& picture : pictures) {
    if (picture.size < 1 || picture.size > kLargestIcon ||
        picture.argb.size() != static_cast<std::size_t>(picture.size) * picture.size) {
      throw std::invalid_argument("an icon picture must be square, 1 to 256 pixels");
    }
    images.push_back(picture.size >= kPngFromSize ? EncodePng(picture.size, picture.size,
                                                              picture.argb, PngChannels::RgbAlpha)
                                                  : BitmapImage(picture));
  }
  std::string out;
  Put16(out, 0);
  Put16(out, kIconType);
  Put16(out, static_cast<std::uint16_t>(pictures.size()));
  std::uint32_t offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int size = pictures[i].size;
    out += static_cast<char>(size == kLargestIcon ? 0 : size);  // 0 stands for 256
    out += static_cast<char>(size == kLargestIcon ? 0 : size);
    out += '\0';  // no palette
    out += '\0';
    Put16(out, 1);
    Put16(out, kBitsPerPixel);
    Put32(out, static_cast<std::uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const std::string& image : images) out += image;
  return out;
}

}  // namespace pimu
