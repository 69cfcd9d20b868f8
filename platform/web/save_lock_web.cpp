// The save lock in the page: every tab of the page shares one store, so a save waits for the
// browser's lock "pimu-saves", then takes the kept files as the store has them now (another tab
// may have saved meanwhile) into the game folder. The lock is let go once the file written under
// it has reached the store (or, should nothing be written, a moment later).
#include <emscripten.h>

#include "platform/save_lock.h"
#include "platform/web/kept_files.h"

namespace pimu {
namespace {

// clang-format off
EM_ASYNC_JS(int, pimu_lock_saves, (), { return await pimuPage.lockSaves(); });
EM_JS(void, pimu_unlock_saves, (), { pimuPage.unlockSaves(); });
// clang-format on

constexpr const char* kStore = "/kept";

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& folder) {
  if (pimu_lock_saves() == 0) return;
  handle_ = 1;
  RestoreKeptFiles(kStore, folder);
}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    Release();
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

SaveLock::~SaveLock() {
  Release();
}

void SaveLock::Release() {
  if (handle_ >= 0) pimu_unlock_saves();
  handle_ = -1;
}

}  // namespace pimu
