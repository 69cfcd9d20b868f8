#pragma once
// The game folder as the game reaches it through the machine: every file operation costs its
// time (costs.h), however the caller holds the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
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
  // The whole of a text file, without ending the program (one file operation).
  FileText ReadText(std::string_view dosName) {
    charge_();
    return folder_.ReadText(dosName);
  }
  void WriteText(std::string_view dosName, std::string_view bytes) {
    charge_();
    folder_.WriteText(dosName, bytes);
  }
  // "NAME.defekt-N", the name the file now has; nothing when it could not be renamed.
  std::optional<std::string> SetAside(std::string_view dosName) {
    charge_();
    return folder_.SetAside(dosName);
  }
  // Waits (in real time, briefly: saves are short) until no other copy saves in the folder.
  SaveLock LockSaves() {
    charge_();
    return folder_.LockSaves();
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
