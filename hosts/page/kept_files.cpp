#include "hosts/page/kept_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>

namespace pimu {
namespace {

constexpr std::array<std::string_view, 2> kKept = {"4_brimol.lst", "pimu.par"};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Removes every spelling of name from folder.
void RemoveSpellings(const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (Lower(entry.path().filename().string()) == Lower(name)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace

bool IsKeptFile(std::string_view dosName) {
  std::string name = Lower(dosName);
  return std::find(kKept.begin(), kKept.end(), name) != kKept.end();
}

void RestoreKeptFiles(const std::filesystem::path& store, const std::filesystem::path& game) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(store, error)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !IsKeptFile(name)) continue;
    RemoveSpellings(game, name);
    std::filesystem::copy_file(entry.path(), game / name);
  }
}

bool KeepWrittenFile(const std::filesystem::path& store, const std::filesystem::path& game,
                     std::string_view dosName) {
  if (!IsKeptFile(dosName)) return false;
  // The file as it is spelt on disk (names are matched without regard to case).
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(game, error)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || Lower(name) != Lower(dosName)) continue;
    std::filesystem::create_directories(store);
    RemoveSpellings(store, name);
    std::filesystem::copy_file(entry.path(), store / name);
    return true;
  }
  return false;
}

}  // namespace pimu
