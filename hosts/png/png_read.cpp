// Reading PNG pictures (the golden pictures of the tests) goes through libpng.
#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "hosts/png/png_image.h"

namespace pimu {
namespace {

struct FileCloser {
  // unique_ptr skips its deleter when it is empty, so a failed fopen never reaches fclose.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error("PNG " + file.string() + ": " + what);
}

// libpng reports errors through longjmp by default; a throwing handler keeps C++ unwinding.
[[noreturn]] void ThrowPngError(png_structp png, png_const_charp message) {
  // The error pointer is the path that ReadPng hands to png_create_read_struct, so the message can
  // name the file.
  auto* name = static_cast<const std::filesystem::path*>(png_get_error_ptr(png));
  Fail(*name, message);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

PngPicture ReadPng(const std::filesystem::path& file) {
  File in(std::fopen(file.string().c_str(), "rb"));
  if (!in) Fail(file, "cannot open for reading");
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<std::filesystem::path*>(&file),
                             ThrowPngError, IgnoreWarning);
  if (!png) Fail(file, "cannot start the PNG reader");
  png_infop info = png_create_info_struct(png);
  // Declared after the file handle, so it is destroyed first, on return and on a throw alike. Set
  // up before info is checked, so png is freed even when info is null.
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
  // Expansion has turned palette and low-depth grey into 8-bit samples and a transparency chunk
  // into alpha, which the next call drops; 16-bit samples are cut to 8 here.
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  // Must follow the transformations: it makes the row size checked below describe the converted
  // rows.
  png_read_update_info(png, info);

  PngPicture picture;
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  // The buffer and the packing loop rely on three bytes per pixel, so 640 pixels must give rows of
  // 1920 bytes.
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(picture.width) * 3) {
    Fail(file, "unexpected pixel layout");
  }
  std::vector<png_byte> data(static_cast<std::size_t>(picture.width) * 3 * picture.height);
  // png_read_image takes all rows at once, because an interlaced picture is filled in over several
  // passes.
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
