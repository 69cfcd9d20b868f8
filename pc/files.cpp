#include "pc/files.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "pc/ascii_case.h"
#include "pc/end.h"
#include "pc/file_replacement.h"
#include "pc/text_reader.h"
#include "pc/utf8_path.h"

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

// A temporary written to within this time may belong to a save still running.
constexpr auto kTemporaryInUse = std::chrono::minutes(1);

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
                     [&](std::string_view s) { return SameIgnoringCase(saved, s); });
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
  if (IsKind(folder / PathFromUtf8(part), kind)) return folder / PathFromUtf8(part);
  std::error_code error;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = Utf8Name(it->path().filename());
    if (name.empty() || name.front() == '.' || !SameIgnoringCase(name, part)) continue;
    if (!IsKind(it->path(), kind)) continue;
    if (!best || name < *best) best = name;
  }
  if (!best) return std::nullopt;
  return folder / PathFromUtf8(*best);
}

// True when folder holds an entry of any kind under name, without regard to case.
bool NameTaken(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(folder / PathFromUtf8(name), error))) return true;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (SameIgnoringCase(Utf8Name(it->path().filename()), name)) return true;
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
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > limit) return {ReadOutcome::TooLarge, {}};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return {fs::exists(path, error) ? ReadOutcome::Unreadable : ReadOutcome::Missing, {}};
  }
  FileText result{ReadOutcome::Read, {}};
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    result.text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (result.text.size() > limit) return {ReadOutcome::TooLarge, {}};
  }
  if (in.bad()) return {ReadOutcome::Unreadable, {}};
  return result;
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
  std::unique_ptr<FileReplacement> replacement;
  std::string pending;
};

GameFolder::GameFolder(fs::path root, std::function<void(const std::string&)> onWritten,
                       std::function<void(const std::string&, const std::string&)> onSetAside,
                       SaveLocker lockSaves, FileArrival arrival)
    : root_(std::move(root)),
      onWritten_(std::move(onWritten)),
      onSetAside_(std::move(onSetAside)),
      lockSaves_(std::move(lockSaves)),
      arrival_(std::move(arrival)) {}

// A file still open for writing is dropped with its temporary: the old file stays as it was.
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
    std::string name = Utf8Name(it->path().filename());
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
  if (!Arrived(*path)) Unreadable(dosName);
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
  if (!path || !Arrived(*path)) return std::nullopt;
  std::error_code error;
  auto size = fs::file_size(*path, error);
  if (error) return std::nullopt;
  return size;
}

FileText GameFolder::ReadText(std::string_view dosName) const {
  auto path = Resolve(dosName);
  if (!path) return {ReadOutcome::Missing, {}};
  if (!Arrived(*path)) return {ReadOutcome::Unreadable, {}};
  return ReadBounded(*path, kTextFileLimit);
}

bool GameFolder::Arrived(const fs::path& path) const {
  return !arrival_ || arrival_(path);
}

void GameFolder::WriteText(std::string_view dosName, std::string_view bytes) {
  std::unique_ptr<FileReplacement> replacement = StartReplacing(dosName);
  FinishReplacing(*replacement, dosName, bytes);
}

std::optional<std::string> GameFolder::SetAside(std::string_view dosName) {
  auto path = Resolve(dosName);
  if (!path) return std::nullopt;
  constexpr int kTries = 999;
  for (int n = 1; n <= kTries; ++n) {
    std::string name = Utf8Name(path->filename()) + ".defekt-" + std::to_string(n);
    if (NameTaken(path->parent_path(), name)) continue;
    std::error_code error;
    fs::rename(*path, path->parent_path() / PathFromUtf8(name), error);
    if (error) return std::nullopt;
    if (onSetAside_) onSetAside_(std::string(dosName), name);
    return name;
  }
  return std::nullopt;
}

SaveLock GameFolder::LockSaves() {
  if (lockSaves_) return SaveLock(lockSaves_(root_));
  return SaveLock(root_);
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
  FinishReplacing(*file->replacement, file->dosName, file->pending);
}

std::unique_ptr<FileReplacement> GameFolder::StartReplacing(std::string_view dosName) const {
  auto parts = SplitDosName(dosName);
  if (!parts) WriteFailed(dosName);
  auto folder = ResolveFolder(root_, *parts);
  if (!folder) WriteFailed(dosName);
  auto existing = FindEntry(*folder, parts->back(), EntryKind::File);
  // A folder of that name cannot be replaced by a file.
  if (!existing && FindEntry(*folder, parts->back(), EntryKind::Folder)) WriteFailed(dosName);
  auto replacement = std::make_unique<FileReplacement>(
      existing ? *existing : *folder / PathFromUtf8(parts->back()));
  if (!replacement->Ready()) WriteFailed(dosName);
  return replacement;
}

void GameFolder::FinishReplacing(FileReplacement& replacement, std::string_view dosName,
                                 std::string_view bytes) {
  if (!replacement.WriteAndFlush(bytes) || !replacement.Replace()) WriteFailed(dosName);
  if (onWritten_) onWritten_(std::string(dosName));
}

}  // namespace pimu
