#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/end.h"
#include "platform/text_reader.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void NotFound(std::string_view dosName) {
  throw ProgramEnd{EndReason::Error, "Datei nicht gefunden: " + std::string(dosName)};
}
[[noreturn]] void PastEnd(std::string_view dosName) {
  throw ProgramEnd{EndReason::Error, "Eingabe nach Dateiende: " + std::string(dosName)};
}
[[noreturn]] void Unreadable(std::string_view dosName) {
  throw ProgramEnd{EndReason::Error, "Datei nicht lesbar: " + std::string(dosName)};
}
[[noreturn]] void TooLarge(std::string_view dosName) {
  throw ProgramEnd{EndReason::Error, "Datei zu gro\xE1 (mehr als " +
                                         std::string(kTextFileLimitWords) +
                                         "): " + std::string(dosName)};
}
[[noreturn]] void WriteFailed(std::string_view dosName) {
  throw ProgramEnd{EndReason::Error, "Fehler beim Schreiben: " + std::string(dosName)};
}

// The temporary of a save is "." + the file's name + "." + six letters or digits (mkstemp).
constexpr std::string_view kTemporaryMark = "XXXXXX";
// A temporary written to within this time may belong to a save still running.
constexpr auto kTemporaryInUse = std::chrono::minutes(1);

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameDosName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

bool IsTemporaryOfSave(std::string_view name, std::initializer_list<std::string_view> savedNames) {
  const std::size_t suffix = kTemporaryMark.size() + 1;
  if (name.size() < suffix + 2 || name.front() != '.' || name[name.size() - suffix] != '.') {
    return false;
  }
  auto letterOrDigit = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  std::string_view random = name.substr(name.size() - kTemporaryMark.size());
  if (!std::all_of(random.begin(), random.end(), letterOrDigit)) return false;
  std::string_view saved = name.substr(1, name.size() - suffix - 1);
  return std::any_of(savedNames.begin(), savedNames.end(),
                     [&](std::string_view s) { return SameDosName(saved, s); });
}

// Splits a DOS name into its parts. Names that could leave the game folder (absolute paths,
// drive letters, "." or ".." parts) and names with empty parts give nothing. A part that begins
// with a dot could only name a hidden file, which DOS would not find either.
std::optional<std::vector<std::string>> SplitDosName(std::string_view dosName) {
  if (dosName.empty() || dosName.find(':') != std::string_view::npos ||
      dosName.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 0; i <= dosName.size(); ++i) {
    if (i == dosName.size() || dosName[i] == '\\' || dosName[i] == '/') {
      if (part.empty() || part.front() == '.') return std::nullopt;
      parts.push_back(std::move(part));
      part.clear();
    } else {
      part += dosName[i];
    }
  }
  return parts;
}

enum class EntryKind { Folder, File };

bool IsKind(const fs::path& path, EntryKind kind) {
  std::error_code error;
  auto status = fs::status(path, error);
  if (error) return false;
  return kind == EntryKind::Folder ? fs::is_directory(status) : fs::is_regular_file(status);
}

// The entry of folder whose name matches part without regard to case. The exact spelling wins;
// among several others the first in name order, so the choice never depends on the disk's order.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& part, EntryKind kind) {
  if (IsKind(folder / part, kind)) return folder / part;
  std::error_code error;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.' || !SameDosName(name, part)) continue;
    if (!IsKind(it->path(), kind)) continue;
    if (!best || name < *best) best = name;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

// True when folder holds an entry of any kind under name, without regard to case.
bool NameTaken(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(folder / name, error))) return true;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (SameDosName(it->path().filename().string(), name)) return true;
  }
  return false;
}

// The folder on disk that holds the last part of a DOS name.
std::optional<fs::path> ResolveFolder(const fs::path& root, const std::vector<std::string>& parts) {
  fs::path folder = root;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    auto next = FindEntry(folder, parts[i], EntryKind::Folder);
    if (!next) return std::nullopt;
    folder = *next;
  }
  return folder;
}

// At most limit + 1 bytes of a file, so a file that grows while it is read is still found too
// large. The size is asked first: a huge file is refused without reading it.
FileText ReadBounded(const fs::path& path, std::uintmax_t limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable, {}};
  FileText result{ReadOutcome::Read, {}};
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(info.st_size) > limit) {
    ::close(fd);
    return {ReadOutcome::TooLarge, {}};
  }
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = {ReadOutcome::Unreadable, {}};
      break;
    }
    if (got == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(got));
    if (result.text.size() > limit) {
      result = {ReadOutcome::TooLarge, {}};
      break;
    }
  }
  ::close(fd);
  return result;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The open file for a read or a write; anything else is a fault of the calling code.
template <class File>
File& Reading(File* file) {
  if (!file || file->mode != FileMode::Read) {
    throw std::logic_error("text file read without a file open for reading");
  }
  return *file;
}
template <class File>
File& Writing(File* file) {
  if (!file || file->mode != FileMode::Write) {
    throw std::logic_error("text file write without a file open for writing");
  }
  return *file;
}

}  // namespace

struct GameFolder::OpenFile {
  std::string dosName;
  FileMode mode;
  // Reading: the file's text and the place reached in it.
  std::optional<TextReader> reader;
  // Writing: the lines collect here and reach the disk when the file is closed.
  Replacement replacement;
  std::string pending;

  ~OpenFile() { replacement.Discard(); }
};

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

SaveLock::~SaveLock() {
  // Closing the folder lets its lock go.
  if (fd_ >= 0) ::close(fd_);
}

GameFolder::GameFolder(fs::path root, std::function<void(const std::string&)> onWritten)
    : root_(std::move(root)), onWritten_(std::move(onWritten)) {}

// A file still open for writing is dropped: the old file stays as it was.
GameFolder::~GameFolder() = default;

std::optional<fs::path> GameFolder::Resolve(std::string_view dosName) const {
  auto parts = SplitDosName(dosName);
  if (!parts) return std::nullopt;
  auto folder = ResolveFolder(root_, *parts);
  if (!folder) return std::nullopt;
  return FindEntry(*folder, parts->back(), EntryKind::File);
}

bool GameFolder::FileExists(std::string_view dosName) const {
  return Resolve(dosName).has_value();
}

bool GameFolder::DeleteFile(std::string_view dosName) {
  auto path = Resolve(dosName);
  if (!path) NotFound(dosName);
  std::error_code error;
  return fs::remove(*path, error) && !error;
}

void GameFolder::RemoveLeftoverTemporaries(std::initializer_list<std::string_view> savedNames) {
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!IsTemporaryOfSave(name, savedNames)) continue;
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    auto written = fs::last_write_time(it->path(), ignored);
    if (ignored || now - written < kTemporaryInUse) continue;
    fs::remove(it->path(), ignored);
  }
}

std::vector<std::uint8_t> GameFolder::ReadFileBytes(std::string_view dosName, std::size_t offset,
                                                    std::size_t count) const {
  auto path = Resolve(dosName);
  if (!path) NotFound(dosName);
  std::ifstream in(*path, std::ios::binary);
  if (!in) Unreadable(dosName);
  std::vector<std::uint8_t> bytes;
  in.seekg(0, std::ios::end);
  auto size = static_cast<std::uintmax_t>(std::max<std::streamoff>(0, in.tellg()));
  if (offset >= size) return bytes;
  bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(count, size - offset)));
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return bytes;
}

std::optional<std::uintmax_t> GameFolder::FileSize(std::string_view dosName) const {
  auto path = Resolve(dosName);
  if (!path) return std::nullopt;
  std::error_code error;
  auto size = fs::file_size(*path, error);
  if (error) return std::nullopt;
  return size;
}

FileText GameFolder::ReadText(std::string_view dosName) const {
  auto path = Resolve(dosName);
  if (!path) return {ReadOutcome::Missing, {}};
  return ReadBounded(*path, kTextFileLimit);
}

void GameFolder::WriteText(std::string_view dosName, std::string_view bytes) {
  Replacement r = StartReplacing(dosName);
  FinishReplacing(r, bytes);
}

std::optional<std::string> GameFolder::SetAside(std::string_view dosName) {
  auto path = Resolve(dosName);
  if (!path) return std::nullopt;
  constexpr int kTries = 999;
  for (int n = 1; n <= kTries; ++n) {
    std::string name = path->filename().string() + ".defekt-" + std::to_string(n);
    fs::path aside = path->parent_path() / name;
    if (NameTaken(path->parent_path(), name)) continue;
    // link + unlink instead of rename: a name that appeared meanwhile is never replaced.
    if (::link(path->c_str(), aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      // No hard links here (a symbolic link, another file system): a plain rename.
      if (::rename(path->c_str(), aside.c_str()) != 0) return std::nullopt;
      return name;
    }
    ::unlink(path->c_str());
    return name;
  }
  return std::nullopt;
}

SaveLock GameFolder::LockSaves() {
  int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  return SaveLock(fd);
}

void GameFolder::OpenTextFile(std::string_view dosName, FileMode mode) {
  // One file at a time: a file still open is closed first (a written one is stored).
  if (open_) CloseTextFile();
  auto file = std::make_unique<OpenFile>();
  file->dosName = std::string(dosName);
  file->mode = mode;
  if (mode == FileMode::Read) {
    FileText read = ReadText(dosName);
    switch (read.outcome) {
      case ReadOutcome::Missing:
        NotFound(dosName);
      case ReadOutcome::Unreadable:
        Unreadable(dosName);
      case ReadOutcome::TooLarge:
        TooLarge(dosName);
      case ReadOutcome::Read:
        break;
    }
    file->reader.emplace(std::move(read.text));
  } else {
    file->replacement = StartReplacing(dosName);
  }
  open_ = std::move(file);
}

std::string GameFolder::ReadField() {
  auto& f = Reading(open_.get());
  auto field = f.reader->ReadField();
  if (!field) PastEnd(f.dosName);
  return *field;
}

i16 GameFolder::ReadNumber() {
  auto& f = Reading(open_.get());
  auto number = f.reader->ReadNumber();
  if (!number) PastEnd(f.dosName);
  return *number;
}

std::string GameFolder::ReadLine() {
  auto& f = Reading(open_.get());
  auto line = f.reader->ReadLine();
  if (!line) PastEnd(f.dosName);
  return *line;
}

bool GameFolder::AtEndOfFile() const {
  return Reading(open_.get()).reader->AtEnd();
}

void GameFolder::WriteLine(std::string_view text) {
  auto& f = Writing(open_.get());
  f.pending += text;
  f.pending += "\r\n";
}

void GameFolder::WriteNumberLine(long value) {
  auto& f = Writing(open_.get());
  f.pending += value < 0 ? "-" : " ";
  f.pending += std::to_string(value < 0 ? -static_cast<unsigned long>(value)
                                        : static_cast<unsigned long>(value));
  f.pending += " \r\n";
}

void GameFolder::CloseTextFile() {
  if (!open_) return;
  std::unique_ptr<OpenFile> file = std::move(open_);
  if (file->mode == FileMode::Read) return;
  FinishReplacing(file->replacement, file->pending);
}

GameFolder::Replacement GameFolder::StartReplacing(std::string_view dosName) const {
  auto parts = SplitDosName(dosName);
  if (!parts) WriteFailed(dosName);
  auto folder = ResolveFolder(root_, *parts);
  if (!folder) WriteFailed(dosName);
  auto existing = FindEntry(*folder, parts->back(), EntryKind::File);
  // A folder of that name cannot be replaced by a file.
  if (!existing && FindEntry(*folder, parts->back(), EntryKind::Folder)) WriteFailed(dosName);
  Replacement r;
  r.dosName = std::string(dosName);
  r.target = existing ? *existing : *folder / parts->back();

  // The old file's read and write bits; a new file, or a link (whose target may lie anywhere),
  // takes the folder's, never writable for all.
  constexpr mode_t kReadWrite = 0666;
  constexpr mode_t kFromFolder = 0664;
  struct stat old {};
  struct stat dir {};
  if (::lstat(r.target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    r.permissions = old.st_mode & kReadWrite;
  } else if (::stat(folder->c_str(), &dir) == 0) {
    r.permissions = dir.st_mode & kFromFolder;
  }
  // The bytes go into a hidden temporary beside the target, which is renamed over the old file:
  // the folder holds either the old or the new file, never a torn one.
  std::string temporary =
      (*folder / ("." + r.target.filename().string() + "." + std::string(kTemporaryMark))).string();
  r.fd = ::mkstemp(temporary.data());
  if (r.fd < 0) WriteFailed(dosName);
  r.temporary = temporary;
  return r;
}

void GameFolder::FinishReplacing(Replacement& r, std::string_view bytes) {
  bool ok = WriteAll(r.fd, bytes) && ::fchmod(r.fd, r.permissions) == 0 && ::fsync(r.fd) == 0;
  ok = ::close(r.fd) == 0 && ok;
  r.fd = -1;
  // The rename replaces a link itself, never the file it points to.
  ok = ok && ::rename(r.temporary.c_str(), r.target.c_str()) == 0;
  if (!ok) {
    r.Discard();
    WriteFailed(r.dosName);
  }
  r.temporary.clear();
  // The rename itself reaches the disk once the folder is synced.
  int folderFd = ::open(r.target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  if (onWritten_) onWritten_(r.dosName);
}

void GameFolder::Replacement::Discard() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  if (!temporary.empty()) {
    std::error_code error;
    fs::remove(temporary, error);
    temporary.clear();
  }
}

}  // namespace pimu
