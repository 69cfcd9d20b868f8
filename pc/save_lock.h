#pragma once
// The lock a save holds while it reads the list again and writes it, so that two copies of the
// game saving in one folder never lose an entry. The system's advisory lock (POSIX in
// save_lock_posix.cpp, Windows in windows/save_lock_windows.cpp), or a host's own (the page's
// tabs share the browser's store, not a folder).
#include <cstdint>
#include <filesystem>
#include <functional>

namespace pimu {

// A host's own save lock: waits until it holds the lock of folder and gives what lets it go.
using SaveLocker = std::function<std::function<void()>(const std::filesystem::path& folder)>;

class SaveLock {
 public:
  SaveLock() = default;
  // Waits until no other copy holds the system's lock of folder, then holds it until destroyed.
  explicit SaveLock(const std::filesystem::path& folder);
  // A host's lock, held until destroyed: release lets it go.
  explicit SaveLock(std::function<void()> release) : release_(std::move(release)) {}
  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

 private:
  void Release();
  void ReleaseSystemLock();    // the system's part
  std::intptr_t handle_ = -1;  // the system's handle that holds the lock
  std::function<void()> release_;
};

}  // namespace pimu
