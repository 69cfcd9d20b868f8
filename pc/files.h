#pragma once
// The game folder: DOS names resolved without regard to case, the text file operations with
// their reading rules, raw reads of sample files, and atomic writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/types.h"

namespace pimu {

enum class FileMode { Read, Write };

class GameFolder {
 public:
  // onWritten is told the name of every file that a write has replaced (for the trace).
  explicit GameFolder(std::filesystem::path root,
                      std::function<void(const std::string&)> onWritten = {});
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // The path on disk of an existing ordinary file named by a DOS name ("TON_4BR\say_0301.ton"):
  // "\" separates folders, each part matched without regard to case.
  std::optional<std::filesystem::path> Resolve(std::string_view dosName) const;
  // True for an existing ordinary file (not a folder, not a hidden file).
  bool FileExists(std::string_view dosName) const;
  // Deletes an existing file (a missing one ends the program with "Datei nicht gefunden").
  // False when the file cannot be deleted (a read-only folder): it then stays as it is.
  bool DeleteFile(std::string_view dosName);
  // Removes what a save that was killed before its rename left behind: the hidden temporaries
  // ".NAME.XXXXXX" of the files named here, that no save has touched for a minute (a save of
  // another run in the same folder may still be writing a younger one). Nothing else is touched.
  void RemoveLeftoverTemporaries(std::initializer_list<std::string_view> savedNames);
  // Raw bytes from offset; fewer when the file is shorter. A missing file ends the program.
  std::vector<std::uint8_t> ReadFileBytes(std::string_view dosName, std::size_t offset,
                                          std::size_t count) const;
  std::optional<std::uintmax_t> FileSize(std::string_view dosName) const;

  // One text file open at a time. A missing file opened for reading ends the program with
  // "Datei nicht gefunden"; reading past its end with "Eingabe nach Dateiende".
  // A file opened for writing replaces the old one atomically when it is closed.
  void OpenTextFile(std::string_view dosName, FileMode mode);
  // Text up to a comma or the line end (CR LF consumed); leading blanks skipped.
  std::string ReadField();
  // A 16-bit integer; leading blanks and line ends skipped; ends at a comma or the line end.
  i16 ReadNumber();
  // The rest of the line without CR LF.
  std::string ReadLine();
  bool AtEndOfFile() const;
  void WriteLine(std::string_view text);
  // A blank (or "-"), the digits, one blank, CR LF.
  void WriteNumberLine(long value);
  void CloseTextFile();

 private:
  struct OpenFile;
  std::filesystem::path root_;
  std::unique_ptr<OpenFile> open_;
  std::function<void(const std::string&)> onWritten_;
};

}  // namespace pimu
