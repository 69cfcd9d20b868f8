// The page writes no pictures: screenshots belong to the headless runs. The browser build has no
// PNG library, so asking for a screenshot there fails with a message naming the file.
#include <stdexcept>

#include "hosts/png/png_image.h"

namespace pimu {

void WritePng(const std::filesystem::path& file, int, int, const std::vector<std::uint32_t>&) {
  throw std::runtime_error(file.string() + ": im Browser werden keine Bilder geschrieben");
}

PngPicture ReadPng(const std::filesystem::path& file) {
  throw std::runtime_error(file.string() + ": im Browser werden keine Bilder gelesen");
}

}  // namespace pimu
