// Saves on POSIX systems: mkstemp, fsync of the file and of its folder, rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "pc/file_replacement.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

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

}  // namespace

FileReplacement::FileReplacement(fs::path target) : target_(std::move(target)) {
  std::string pattern = (target_.parent_path() /
                         ("." + target_.filename().string() + "." + std::string(kTemporaryMark)))
                            .string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return;
  handle_ = fd;
  temporary_ = pattern;
  ready_ = true;
}

FileReplacement::~FileReplacement() {
  Discard();
}

void FileReplacement::Discard() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
  if (!temporary_.empty()) {
    std::error_code error;
    fs::remove(temporary_, error);
    temporary_.clear();
  }
  ready_ = false;
}

bool FileReplacement::WriteAndFlush(std::string_view data) {
  if (!ready_) return false;
  const int fd = static_cast<int>(handle_);
  // The old file's read and write bits; a new file, or a link (whose target may lie anywhere),
  // takes the folder's, never writable for all. No set-uid, set-gid, sticky or execute bit.
  constexpr mode_t kReadWrite = 0666;
  constexpr mode_t kFromFolder = 0664;
  struct stat old {};
  struct stat folder {};
  mode_t permissions = 0644;
  if (::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    permissions = old.st_mode & kReadWrite;
  } else if (::stat(target_.parent_path().c_str(), &folder) == 0) {
    permissions = folder.st_mode & kFromFolder;
  }
  bool ok = WriteAll(fd, data) && ::fchmod(fd, permissions) == 0 && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  handle_ = -1;
  if (!ok) Discard();
  return ok;
}

bool FileReplacement::Replace() {
  if (!ready_ || handle_ >= 0) return false;
  // The rename replaces a link itself, never the file it points to.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temporary_.clear();
  ready_ = false;
  // The rename itself reaches the disk once the folder is synced.
  int folder = ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

}  // namespace pimu
