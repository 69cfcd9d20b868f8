// Writing PNG pictures: a small encoder over zlib, the same in every build, so a screenshot of
// the Linux program and one of the Windows program are the same bytes.
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "hosts/png/png_image.h"

namespace pimu {
namespace {

// The view's length is found by searching for the terminating zero, which works because the
// signature has no zero byte inside.
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr int kBitDepth = 8;
constexpr int kColourTypeRgb = 2;
constexpr int kColourTypeRgba = 6;

// The row filters tried for each row; the one whose bytes sum smallest (as signed values) is
// kept, the usual rule of thumb of PNG encoders.
enum class RowFilter : std::uint8_t { None = 0, Sub = 1, Up = 2 };

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error("PNG " + file.string() + ": " + what);
}

// Highest byte first, as PNG wants its numbers: 640 becomes 00 00 02 80.
void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// With empty data, as for IEND, the length is 0 and the checksum covers just the four type bytes.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out += type;
  out += data;
  // Taken only after both appends, since growing the string may move its buffer.
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeStart);
  AppendBigEndian(out, static_cast<std::uint32_t>(
                           crc32(0, checked, static_cast<uInt>(type.size() + data.size()))));
}

// Starts at 1 to leave out the filter byte. Bytes count by their distance from zero either way:
// 0xFF is -1 and costs 1, 0x80 costs 128.
unsigned long FilteredCost(const std::string& row) {
  unsigned long cost = 0;
  for (std::size_t i = 1; i < row.size(); ++i) {
    cost += static_cast<unsigned long>(std::abs(static_cast<signed char>(row[i])));
  }
  return cost;
}

// Each row: its filter byte and the filtered bytes.
std::string FilteredRows(int width, int height, const std::vector<std::uint32_t>& pixels,
                         int channels) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
  // Holds the unfiltered bytes of the whole picture, so that both predictions below read original
  // values, not filtered ones.
  std::string raw(rowBytes * height, '\0');
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t p = pixels[i];
    char* out = &raw[i * channels];
    out[0] = static_cast<char>(p >> 16);
    out[1] = static_cast<char>(p >> 8);
    out[2] = static_cast<char>(p);
    if (channels == 4) out[3] = static_cast<char>(p >> 24);
  }
  std::string filtered;
  filtered.reserve((rowBytes + 1) * height);
  std::array<std::string, 3> candidates;
  for (int y = 0; y < height; ++y) {
    const char* row = &raw[y * rowBytes];
    // The first row has nothing above it, so Up predicts 0 there and yields the same bytes as
    // None.
    const char* above = y > 0 ? row - rowBytes : nullptr;
    for (std::size_t f = 0; f < candidates.size(); ++f) {
      std::string& c = candidates[f];
      // The index doubles as the filter byte in the file, so the candidates must stay in step with
      // the values of RowFilter.
      c.assign(1, static_cast<char>(f));
      for (std::size_t i = 0; i < rowBytes; ++i) {
        unsigned char before = 0;
        // Sub predicts from the same channel of the pixel to the left; the first pixel of a row
        // has none and is kept as it is.
        if (f == static_cast<std::size_t>(RowFilter::Sub) &&
            i >= static_cast<std::size_t>(channels)) {
          before = static_cast<unsigned char>(row[i - channels]);
        } else if (f == static_cast<std::size_t>(RowFilter::Up) && above) {
          before = static_cast<unsigned char>(above[i]);
        }
        // The difference wraps modulo 256, which a decoder undoes by adding: 5 after 10 is stored
        // as 251, and costs 5.
        c += static_cast<char>(static_cast<unsigned char>(row[i]) - before);
      }
    }
    std::size_t best = 0;
    for (std::size_t f = 1; f < candidates.size(); ++f) {
      // Strictly smaller, so on a tie the lower filter number stays.
      if (FilteredCost(candidates[f]) < FilteredCost(candidates[best])) best = f;
    }
    filtered += candidates[best];
  }
  return filtered;
}

}  // namespace

// Expects exactly width * height pixels: FilteredRows sizes its buffer from the dimensions but
// fills it from the vector. WritePixels checks this before calling.
std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels,
                      PngChannels channels) {
  const int count = channels == PngChannels::RgbAlpha ? 4 : 3;
  const std::string rows = FilteredRows(width, height, pixels, count);
  // compress2 reads this as the room available and overwrites it with the size used, to which the
  // string is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("PNG: zlib cannot pack the picture");
  }
  packed.resize(packedSize);

  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(kBitDepth);
  header += static_cast<char>(count == 4 ? kColourTypeRgba : kColourTypeRgb);
  header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

  std::string png(kSignature);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

namespace {

// The size check and the encoding come before the file is opened, so a failure in either leaves an
// existing file untouched. Testing the signs first keeps a negative size from being converted to a
// huge unsigned one.
void WritePixels(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint32_t>& pixels, PngChannels channels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    Fail(file, "picture size does not match its pixels");
  }
  const std::string png = EncodePng(width, height, pixels, channels);
  std::ofstream out(file, std::ios::binary);
  if (!out) Fail(file, "cannot open for writing");
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closed before the last check, so that an error while flushing the buffered bytes is reported
  // too.
  out.close();
  if (!out) Fail(file, "cannot write");
}

}  // namespace

// The top byte of each pixel is ignored here.
void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint32_t>& rgb) {
  WritePixels(file, width, height, rgb, PngChannels::Rgb);
}

void WritePngWithAlpha(const std::filesystem::path& file, int width, int height,
                       const std::vector<std::uint32_t>& argb) {
  WritePixels(file, width, height, argb, PngChannels::RgbAlpha);
}

}  // namespace pimu
