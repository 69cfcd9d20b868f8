#include "pc/files.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "pc/decimal.h"
#include "pc/end.h"
#include "pc/file_replacement.h"
#include "pc/utf8_path.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

constexpr char kEndOfFileMark = '\x1A';  // Ctrl-Z: DOS editors end text files with it

[[noreturn]] void NotFound(std::string_view dosName) {
  throw ProgramEnd{EndReason::Error, "Datei nicht gefunden: " + std::string(dosName)};
}
[[noreturn]] void PastEnd(std::string_view dosName) {
  throw ProgramEnd{EndReason::Error, "Eingabe nach Dateiende: " + std::string(dosName)};
}
[[noreturn]] void WriteFailed(std::string_view dosName) {
  throw ProgramEnd{EndReason::Error, "Fehler beim Schreiben: " + std::string(dosName)};
}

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
  if (IsKind(folder / PathFromUtf8(part), kind)) return folder / PathFromUtf8(part);
  std::error_code error;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = Utf8Name(it->path().filename());
    if (name.empty() || name.front() == '.' || !SameDosName(name, part)) continue;
    if (!IsKind(it->path(), kind)) continue;
    if (!best || name < *best) best = name;
  }
  if (!best) return std::nullopt;
  return folder / PathFromUtf8(*best);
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

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

// BASIC's VAL for a number field: optional sign, digits, a fraction and an exponent (E or D);
// whatever follows is ignored and text that is no number reads as 0. The value is rounded to
// the nearest integer, halves to even, and held within 16 bits.
i16 NumberValue(std::string_view field) {
  std::string clean;
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') clean += field[i++];
    return i > start;
  };
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  bool any = digits();
  if (i < field.size() && field[i] == '.') {
    clean += field[i++];
    any = digits() || any;
  }
  if (!any) return 0;
  if (i < field.size() && (LowerAscii(field[i]) == 'e' || LowerAscii(field[i]) == 'd')) {
    std::size_t mark = i;
    std::string mantissa = clean;
    clean += 'e';
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) clean += field[i++];
    if (!digits()) {
      clean = mantissa;  // "12E" is 12
      i = mark;
    }
  }
  double value = 0;
  if (ParseDecimal(clean, value, true) == std::errc::result_out_of_range) {
    // Too small to tell from 0, or far beyond 16 bits.
    value = clean.find("e-") != std::string::npos ? 0.0 : 1e300;
  }
  if (negative) value = -value;
  value = std::nearbyint(value);
  if (value > 32767) return 32767;
  if (value < -32768) return -32768;
  return static_cast<i16>(value);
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
  // Reading: the whole file, up to a Ctrl-Z, and the read position.
  std::string data;
  std::size_t pos = 0;
  // Writing: the lines collect here and reach the disk when the file is closed.
  std::unique_ptr<FileReplacement> replacement;
  std::string pending;

  bool AtEnd() const { return pos >= data.size(); }
  char Peek() const { return data[pos]; }
  bool AtLineEnd() const { return !AtEnd() && (Peek() == '\r' || Peek() == '\n'); }
  void SkipBlanks() {
    while (!AtEnd() && Peek() == ' ') ++pos;
  }
  // CR LF, or a lone LF or CR.
  void SkipLineEnd() {
    if (AtEnd()) return;
    if (Peek() == '\r') {
      ++pos;
      if (!AtEnd() && Peek() == '\n') ++pos;
    } else if (Peek() == '\n') {
      ++pos;
    }
  }
  // After a field: the comma or the line end that ends it.
  void SkipSeparator() {
    if (AtEnd()) return;
    if (Peek() == ',') {
      ++pos;
    } else {
      SkipLineEnd();
    }
  }
};

GameFolder::GameFolder(fs::path root, std::function<void(const std::string&)> onWritten)
    : root_(std::move(root)), onWritten_(std::move(onWritten)) {}

GameFolder::~GameFolder() {
  // A file still open for writing is dropped with its temporary: the old file stays as it was.
}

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
  std::ifstream in(*path, std::ios::binary);
  if (!in) NotFound(dosName);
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

void GameFolder::OpenTextFile(std::string_view dosName, FileMode mode) {
  // One file at a time: a file still open is closed first (a written one is stored).
  if (open_) CloseTextFile();
  auto file = std::make_unique<OpenFile>();
  file->dosName = std::string(dosName);
  file->mode = mode;
  if (mode == FileMode::Read) {
    auto path = Resolve(dosName);
    if (!path) NotFound(dosName);
    auto data = ReadWholeFile(*path);
    if (!data) NotFound(dosName);
    file->data = std::move(*data);
    auto mark = file->data.find(kEndOfFileMark);
    if (mark != std::string::npos) file->data.resize(mark);
    open_ = std::move(file);
    return;
  }

  // Writing goes into a hidden temporary file beside the target; closing renames it over the
  // old file, so the folder holds either the old or the new file, never a torn one.
  auto parts = SplitDosName(dosName);
  if (!parts) WriteFailed(dosName);
  auto folder = ResolveFolder(root_, *parts);
  if (!folder) WriteFailed(dosName);
  auto existing = FindEntry(*folder, parts->back(), EntryKind::File);
  // A folder of that name cannot be replaced by a file.
  if (!existing && FindEntry(*folder, parts->back(), EntryKind::Folder)) WriteFailed(dosName);
  file->replacement = std::make_unique<FileReplacement>(
      existing ? *existing : *folder / PathFromUtf8(parts->back()));
  if (!file->replacement->Ready()) WriteFailed(dosName);
  open_ = std::move(file);
}

std::string GameFolder::ReadField() {
  auto& f = Reading(open_.get());
  if (f.AtEnd()) PastEnd(f.dosName);
  f.SkipBlanks();
  std::string field;
  if (!f.AtEnd() && f.Peek() == '"') {
    // A quoted field runs to the closing quote, commas included; what follows up to the
    // separator is dropped.
    ++f.pos;
    while (!f.AtEnd() && f.Peek() != '"' && !f.AtLineEnd()) field += f.data[f.pos++];
    if (!f.AtEnd() && f.Peek() == '"') {
      ++f.pos;
      while (!f.AtEnd() && f.Peek() != ',' && !f.AtLineEnd()) ++f.pos;
    }
  } else {
    while (!f.AtEnd() && f.Peek() != ',' && !f.AtLineEnd()) field += f.data[f.pos++];
  }
  f.SkipSeparator();
  return field;
}

i16 GameFolder::ReadNumber() {
  auto& f = Reading(open_.get());
  while (!f.AtEnd() && (f.Peek() == ' ' || f.AtLineEnd())) ++f.pos;
  if (f.AtEnd()) PastEnd(f.dosName);
  std::size_t start = f.pos;
  while (!f.AtEnd() && f.Peek() != ',' && f.Peek() != ' ' && !f.AtLineEnd()) ++f.pos;
  i16 value = NumberValue(std::string_view(f.data).substr(start, f.pos - start));
  // Blanks after the number, then the comma or line end that ends the field.
  f.SkipBlanks();
  f.SkipSeparator();
  return value;
}

std::string GameFolder::ReadLine() {
  auto& f = Reading(open_.get());
  if (f.AtEnd()) PastEnd(f.dosName);
  std::size_t start = f.pos;
  while (!f.AtEnd() && !f.AtLineEnd()) ++f.pos;
  std::string line = f.data.substr(start, f.pos - start);
  f.SkipLineEnd();
  return line;
}

bool GameFolder::AtEndOfFile() const {
  return Reading(open_.get()).AtEnd();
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

  if (!file->replacement->WriteAndFlush(file->pending) || !file->replacement->Replace()) {
    WriteFailed(file->dosName);
  }
  if (onWritten_) onWritten_(file->dosName);
}

}  // namespace pimu
