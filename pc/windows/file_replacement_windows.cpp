// Saves on Windows: the temporary made with CREATE_NEW under a random name, FlushFileBuffers,
// then ReplaceFileW over an existing file (which keeps its attributes and access rights) or
// MoveFileExW with write-through for a new one. Names are wide throughout.
#include <windows.h>

#include <random>
#include <string>

#include "pc/file_replacement.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;
constexpr std::wstring_view kNameLetters =
    L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

std::wstring RandomLetters(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> pick(0, kNameLetters.size() - 1);
  std::wstring letters;
  for (std::size_t i = 0; i < kTemporaryMark.size(); ++i) letters += kNameLetters[pick(random)];
  return letters;
}

bool WriteAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, data.data(), chunk, &written, nullptr) || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

}  // namespace

FileReplacement::FileReplacement(fs::path target) : target_(std::move(target)) {
  std::random_device seed;
  std::mt19937 random(seed());
  const std::wstring stem = L"." + target_.filename().wstring() + L".";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    fs::path candidate = target_.parent_path() / (stem + RandomLetters(random));
    HANDLE file = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(file);
      temporary_ = std::move(candidate);
      ready_ = true;
      return;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) return;
  }
}

FileReplacement::~FileReplacement() {
  Discard();
}

void FileReplacement::Discard() {
  if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
  handle_ = -1;
  if (!temporary_.empty()) {
    ::DeleteFileW(temporary_.c_str());
    temporary_.clear();
  }
  ready_ = false;
}

bool FileReplacement::WriteAndFlush(std::string_view data) {
  if (!ready_) return false;
  HANDLE file = AsHandle(handle_);
  bool ok = WriteAll(file, data) && ::FlushFileBuffers(file);
  ok = ::CloseHandle(file) && ok;
  handle_ = -1;
  if (!ok) Discard();
  return ok;
}

bool FileReplacement::Replace() {
  if (!ready_ || handle_ != -1) return false;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(target_.c_str(), &found);
  const bool exists = search != INVALID_HANDLE_VALUE;
  if (exists) ::FindClose(search);
  // A file marked read-only is left as it is, as Windows does for its own programs.
  bool ok = !exists || !(found.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
  if (ok && exists) {
    // The folder matches names without regard to case: the file keeps its spelling on disk.
    target_ = target_.parent_path() / found.cFileName;
    ok = ::ReplaceFileW(target_.c_str(), temporary_.c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
         ::MoveFileExW(temporary_.c_str(), target_.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  } else if (ok) {
    ok = ::MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
  }
  if (!ok) {
    Discard();
    return false;
  }
  temporary_.clear();
  ready_ = false;
  return true;
}

}  // namespace pimu
