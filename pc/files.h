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

#include "pc/file_replacement.h"
#include "pc/save_lock.h"
#include "pc/types.h"

namespace pimu {

enum class FileMode { Read, Write };

// No text file of the game comes near this size; a larger one is refused before it is read.
inline constexpr std::uintmax_t kTextFileLimit = 1 << 20;
inline constexpr const char* kTextFileLimitWords = "1 MB";

// How reading a whole text file went.
enum class ReadOutcome { Read, Missing, Unreadable, TooLarge };
struct FileText {
  ReadOutcome outcome = ReadOutcome::Missing;
  std::string text;  // the bytes, when read
};

// A host whose files are still arriving (the page fetches Pimu's voice after its first picture,
// with the names in place from the start) waits in here until the file at path has arrived; it
// returns at once for a file that is there, and false for one that never will.
using FileArrival = std::function<bool(const std::filesystem::path& path)>;

class GameFolder {
 public:
  // onWritten is told the name of every file that a write has replaced, onSetAside the old and
  // the new name of every file set aside (for the trace).
  // lockSaves is a host's own save lock; without one, LockSaves takes the system's. Without
  // arrival every file is there; with it, a file's bytes and size are read once it has arrived
  // (its name is found at once), and one that never arrives cannot be read.
  explicit GameFolder(std::filesystem::path root,
                      std::function<void(const std::string&)> onWritten = {},
                      std::function<void(const std::string&, const std::string&)> onSetAside = {},
                      SaveLocker lockSaves = {}, FileArrival arrival = {});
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

  // The whole of a text file, without ending the program: a missing, unreadable or too large
  // (kTextFileLimit) file says so.
  FileText ReadText(std::string_view dosName) const;
  // Replaces (or creates) a file with these bytes atomically, as a text file is written.
  void WriteText(std::string_view dosName, std::string_view bytes);
  // Renames a file that cannot be used to the first free name "NAME.defekt-N" beside it, so that
  // nothing is lost and the game can go on without it. The new name; nothing when the file
  // cannot be renamed (a read-only folder).
  std::optional<std::string> SetAside(std::string_view dosName);
  // Waits until no other copy of the game saves in this folder.
  SaveLock LockSaves();

  // One text file open at a time. A missing file opened for reading ends the program with
  // "Datei nicht gefunden", one that cannot be read with "Datei nicht lesbar", one larger than
  // kTextFileLimit with "Datei zu groß"; reading past its end with "Eingabe nach Dateiende".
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
  // The temporary of a save of this file, beside it; ends the program with "Fehler beim
  // Schreiben" when it cannot be made (the folder is read-only).
  std::unique_ptr<FileReplacement> StartReplacing(std::string_view dosName) const;
  // The file's bytes are there to be read (a host's file still arriving is waited for).
  bool Arrived(const std::filesystem::path& path) const;
  // Writes the bytes and puts them in the file's place; the old file stays when that fails.
  void FinishReplacing(FileReplacement& replacement, std::string_view dosName,
                       std::string_view bytes);
  std::filesystem::path root_;
  std::unique_ptr<OpenFile> open_;
  std::function<void(const std::string&)> onWritten_;
  std::function<void(const std::string&, const std::string&)> onSetAside_;
  SaveLocker lockSaves_;
  FileArrival arrival_;
};

}  // namespace pimu
