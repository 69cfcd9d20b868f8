// The save lock on Windows: a folder cannot be locked, so every copy of the game locks the one
// byte of a hidden file ".pimu.lock" in the game folder (LockFileEx, waiting). The file stays.
#include <windows.h>

#include "pc/save_lock.h"

namespace pimu {

namespace {

constexpr const wchar_t* kLockFile = L".pimu.lock";

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kLockFile;
  HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  OVERLAPPED at{};
  if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
    ::CloseHandle(h);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
}

void SaveLock::ReleaseSystemLock() {
  // Closing the file lets its lock go.
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

}  // namespace pimu
