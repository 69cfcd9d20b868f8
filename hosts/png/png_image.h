#pragma once
// PNG files of the presented picture: screenshots of the headless runs and the golden pictures
// of the tests. Pixels are 0xRRGGBB, row by row.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pimu {

enum class PngChannels { Rgb, RgbAlpha };

// The bytes of an 8-bit PNG file: pixels 0xRRGGBB, or 0xAARRGGBB with RgbAlpha. The same pixels
// give the same bytes in every build.
std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels,
                      PngChannels channels);

// Writes an 8-bit RGB PNG. Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint32_t>& rgb);

// The same with an alpha channel: pixels 0xAARRGGBB (alpha 0 is fully transparent).
void WritePngWithAlpha(const std::filesystem::path& file, int width, int height,
                       const std::vector<std::uint32_t>& argb);

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB
};

// Reads any PNG as 0xRRGGBB pixels (alpha dropped). Throws std::runtime_error naming the file.
PngPicture ReadPng(const std::filesystem::path& file);

}  // namespace pimu
