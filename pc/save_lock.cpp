/*
 * Moves and releases a save lock, so that the system's or the host's lock is let go by its last
 * owner.
 */
#include "pc/save_lock.h"

#include <utility>

namespace pimu {

SaveLock::SaveLock(SaveLock&& other) noexcept
    : handle_(other.handle_), release_(std::move(other.release_)) {
  other.handle_ = -1;
  // A moved-from std::function is unspecified; cleared, it cannot release again.
  other.release_ = nullptr;
}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    Release();
    handle_ = other.handle_;
    release_ = std::move(other.release_);
    other.handle_ = -1;
    other.release_ = nullptr;
  }
  return *this;
}

SaveLock::~SaveLock() {
  Release();
}

void SaveLock::Release() {
  ReleaseSystemLock();
  if (release_) std::exchange(release_, nullptr)();
}

}  // namespace pimu
