#pragma once
// The game folder as the game reaches it through the machine: every file operation costs its
// time (costs.h), however the caller holds the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/files.h"

namespace pimu {

class GameFiles {
 public:
  // charge lets one file operation's time pass.
  GameFiles(GameFolder& folder, std::function<void()> charge)
      : folder_(folder), charge_(std::move(charge)) {}

  // Where the game folder lies (no file operation).
  const std::filesystem::path& Root() const { return folder_.Root(); }

  // False when the file cannot be deleted (a read-only folder); it stays.
  bool DeleteFile(std::string_view dosName) {
    charge_();
    return folder_.DeleteFile(dosName);
  }
  // Removes what killed saves of these files left behind (one look at the folder).
  void RemoveLeftoverTemporaries(std::initializer_list<std::string_view> savedNames) {
    charge_();
    folder_.RemoveLeftoverTemporaries(savedNames);
  }
  std::vector<std::uint8_t> ReadFileBytes(std::string_view dosName, std::size_t offset,
                                          std::size_t count) {
    charge_();
    return folder_.ReadFileBytes(dosName, offset, count);
  }
  void OpenTextFile(std::string_view dosName, FileMode mode) {
    charge_();
    folder_.OpenTextFile(dosName, mode);
  }
  std::string ReadField() {
    charge_();
    return folder_.ReadField();
  }
  i16 ReadNumber() {
    charge_();
    return folder_.ReadNumber();
  }
  std::string ReadLine() {
    charge_();
    return folder_.ReadLine();
  }
  bool AtEndOfFile() {
    charge_();
    return folder_.AtEndOfFile();
  }
  void WriteLine(std::string_view text) {
    charge_();
    folder_.WriteLine(text);
  }
  void WriteNumberLine(long value) {
    charge_();
    folder_.WriteNumberLine(value);
  }
  void CloseTextFile() {
    charge_();
    folder_.CloseTextFile();
  }

 private:
  GameFolder& folder_;
  std::function<void()> charge_;
};

}  // namespace pimu
