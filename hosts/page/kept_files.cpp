#include "hosts/page/kept_files.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

#include "pc/ascii_case.h"

namespace pimu {
namespace {

constexpr std::array<std::string_view, 3> kKept = {"4_brimol.lst", "4_brimol.bak", "pimu.par"};

// Removes every spelling of name from folder, a folder of that name too (it is no kept file).
void RemoveSpellings(const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (SameIgnoringCase(entry.path().filename().string(), name)) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

}  // namespace

bool IsKeptFile(std::string_view dosName) {
  std::string name = LowerAsciiText(dosName);
  return std::find(kKept.begin(), kKept.end(), name) != kKept.end();
}

void RestoreKeptFiles(const std::filesystem::path& store, const std::filesystem::path& game) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(store, error)) {
    std::string name = entry.path().filename().string();
    std::error_code kind;
    // Plain files only: a link or a folder under a kept name is not one of them.
    if (!entry.is_regular_file(kind) || entry.is_symlink(kind) || !IsKeptFile(name)) continue;
    RemoveSpellings(game, name);
    std::error_code ignored;
    std::filesystem::copy_file(entry.path(), game / name, ignored);
  }
}

bool KeepWrittenFile(const std::filesystem::path& store, const std::filesystem::path& game,
                     std::string_view dosName) {
  if (!IsKeptFile(dosName)) return false;
  // The file as it is spelt on disk (names are matched without regard to case).
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(game, error)) {
    std::string name = entry.path().filename().string();
    std::error_code kind;
    if (!entry.is_regular_file(kind) || !SameIgnoringCase(name, dosName)) continue;
    std::error_code failed;
    std::filesystem::create_directories(store, failed);
    RemoveSpellings(store, name);
    std::filesystem::copy_file(entry.path(), store / name, failed);
    return !failed;
  }
  return false;
}

bool KeepSetAsideFile(const std::filesystem::path& store, const std::filesystem::path& game,
                      std::string_view dosName, std::string_view asideName) {
  if (!IsKeptFile(dosName)) return false;
  std::error_code failed;
  std::filesystem::create_directories(store, failed);
  RemoveSpellings(store, asideName);
  std::filesystem::copy_file(game / std::string(asideName), store / std::string(asideName), failed);
  // The damaged file leaves the store only once its bytes are kept under the new name.
  if (!failed) RemoveSpellings(store, dosName);
  return true;
}

}  // namespace pimu
