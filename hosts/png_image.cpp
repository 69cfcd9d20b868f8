/*
 * Writes and reads PNG files through libpng, with pixels held as packed 32-bit numbers. Both
 * directions follow the same path: open the file, create the libpng structures with a handler that
 * throws, describe the format, then move the rows. The path of the file travels through libpng as
 * its error pointer, so that an error raised deep inside a call still names the file. Guard
 * objects release the structures and the file whichever way a function is left.
 */
#include "hosts/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace pimu {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error("PNG " + file.string() + ": " + what);
}

// libpng reports errors through longjmp by default; a throwing handler keeps C++ unwinding.
[[noreturn]] void ThrowPngError(png_structp png, png_const_charp message) {
  // The same pointer that was given when the structure was created; the path outlives it, as it
  // belongs to the caller.
  auto* name = static_cast<const std::filesystem::path*>(png_get_error_ptr(png));
  Fail(*name, message);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// An 8-bit PNG of channels 3 (0xRRGGBB) or 4 (0xAARRGGBB).
void WritePixels(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint32_t>& pixels, int channels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    Fail(file, "picture size does not match its pixels");
  }
  // Opened only after the size check, because "wb" empties an existing file.
  File out(std::fopen(file.string().c_str(), "wb"));
  if (!out) Fail(file, "cannot open for writing");
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<std::filesystem::path*>(&file),
                              ThrowPngError, IgnoreWarning);
  if (!png) Fail(file, "cannot start the PNG writer");
  png_infop info = png_create_info_struct(png);
  // Holds the addresses of both pointers and is set up before info is checked, so png is freed
  // even when creating info fails.
  struct Cleanup {
    png_structp* png;
    png_infop* info;
    ~Cleanup() { png_destroy_write_struct(png, info); }
  } cleanup{&png, &info};
  if (!info) Fail(file, "cannot start the PNG writer");

  png_init_io(png, out.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row buffer serves the whole picture, as png_write_row is done with it on return.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      png_byte* out = &row[static_cast<std::size_t>(x) * channels];
      // Puts the bytes in file order, whatever the machine's byte order: 0x80102030 gives 10 20
      // 30, then 80 with alpha.
      out[0] = static_cast<png_byte>(p >> 16);
      out[1] = static_cast<png_byte>(p >> 8);
      out[2] = static_cast<png_byte>(p);
      if (channels == 4) out[3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  // Flushing forces buffered bytes out, so that a full disk shows up as an error here.
  if (std::fflush(out.get()) != 0 || std::ferror(out.get())) Fail(file, "cannot write");
  // Released first so that the deleter cannot close the file a second time; closing by hand lets
  // its result be checked.
  std::FILE* raw = out.release();
  if (std::fclose(raw) != 0) Fail(file, "cannot write");
}

}  // namespace

void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint32_t>& rgb) {
  WritePixels(file, width, height, rgb, 3);
}

void WritePngWithAlpha(const std::filesystem::path& file, int width, int height,
                       const std::vector<std::uint32_t>& argb) {
  WritePixels(file, width, height, argb, 4);
}

PngPicture ReadPng(const std::filesystem::path& file) {
  File in(std::fopen(file.string().c_str(), "rb"));
  if (!in) Fail(file, "cannot open for reading");
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<std::filesystem::path*>(&file),
                             ThrowPngError, IgnoreWarning);
  if (!png) Fail(file, "cannot start the PNG reader");
  png_infop info = png_create_info_struct(png);
  struct Cleanup {
    png_structp* png;
    png_infop* info;
    ~Cleanup() { png_destroy_read_struct(png, info, nullptr); }
  } cleanup{&png, &info};
  if (!info) Fail(file, "cannot start the PNG reader");

  png_init_io(png, in.get());
  png_read_info(png, info);
  // Whatever the file holds, read it as 8-bit RGB.
  png_set_expand(png);
  // Together these calls bring palette, grey, 16-bit and transparent pictures to three bytes per
  // pixel.
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  // Updates info to the converted format; without it the row size below would still be that of the
  // file.
  png_read_update_info(png, info);

  PngPicture picture;
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  // Guards the buffer: libpng writes rows of its own size into rows spaced width * 3 bytes apart.
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(picture.width) * 3) {
    Fail(file, "unexpected pixel layout");
  }
  std::vector<png_byte> data(static_cast<std::size_t>(picture.width) * 3 * picture.height);
  // Pointers into data, which must not be resized while libpng fills it.
  std::vector<png_bytep> rows(picture.height);
  for (int y = 0; y < picture.height; ++y)
    rows[y] = &data[static_cast<std::size_t>(y) * picture.width * 3];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);

  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    picture.rgb[i] = static_cast<std::uint32_t>(data[3 * i]) << 16 |
                     static_cast<std::uint32_t>(data[3 * i + 1]) << 8 | data[3 * i + 2];
  }
  return picture;
}

}  // namespace pimu
