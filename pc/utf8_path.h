#pragma once
// Paths and UTF-8 text, the same way on every system: Windows keeps names in wide characters,
// and its standard library would read a narrow string in the old code page, not as UTF-8.
#include <filesystem>
#include <string>
#include <string_view>

namespace pimu {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace pimu
