#pragma once
// The lock a save holds while it reads the list again and writes it, so that two copies of the
// game saving in one folder never lose an entry. An advisory lock of the system (POSIX in
// save_lock_posix.cpp, Windows in windows/save_lock_windows.cpp); where there is none (the
// page's own folders) it holds nothing.
#include <cstdint>
#include <filesystem>

namespace pimu {

class SaveLock {
 public:
  SaveLock() = default;
  // Waits until no other copy holds the lock of folder, then holds it until destroyed.
  explicit SaveLock(const std::filesystem::path& folder);
  SaveLock(SaveLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

 private:
  void Release();
  std::intptr_t handle_ = -1;  // the system's handle that holds the lock
};

}  // namespace pimu
