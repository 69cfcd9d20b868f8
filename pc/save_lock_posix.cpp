// The save lock on POSIX systems: flock on the game folder itself, which every copy of the game
// opens under the same name (the list is replaced by a rename, so a lock on it would not last).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "pc/save_lock.h"

namespace pimu {

SaveLock::SaveLock(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  handle_ = fd;
}

void SaveLock::ReleaseSystemLock() {
  // Closing the folder lets its lock go.
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

}  // namespace pimu
