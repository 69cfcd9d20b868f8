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

#include "pc/file_mode.h"
#include "pc/types.h"

namespace pimu {

class GameFolder;

class GameFiles {
 public:
  // charge lets one file operation's time pass.
  GameFiles(GameFolder& folder, std::function<void()> charge)
      : folder_(folder), charge_(std::move(charge)) {}

  // Where the game folder lies (no file operation).
  const std::filesystem::path& Root() const;

  // False when the file cannot be deleted (a read-only folder); it stays.
  bool DeleteFile(std::string_view dosName);
  // Removes what killed saves of these files left behind (one look at the folder).
  void RemoveLeftoverTemporaries(std::initializer_list<std::string_view> savedNames);
  std::vector<std::uint8_t> ReadFileBytes(std::string_view dosName, std::size_t offset,
                                          std::size_t count);
  void OpenTextFile(std::string_view dosName, FileMode mode);
  std::string ReadField();
  i16 ReadNumber();
  std::string ReadLine();
  bool AtEndOfFile();
  void WriteLine(std::string_view text);
  void WriteNumberLine(long value);
  void CloseTextFile();

 private:
  GameFolder& folder_;
  std::function<void()> charge_;
};

}  // namespace pimu
