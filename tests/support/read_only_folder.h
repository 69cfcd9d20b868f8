#pragma once
// A game folder that cannot be written to, also when the tests run as root.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace pimu::testing {

// Runs f in a child process for which folder is read-only and returns f's result (0-255); 121 when
// it threw, -1 when the child did not end normally. The folder loses its write bits for the child's
// time; root, who writes into any folder, becomes the user "nobody" in the child first, so the
// folder and those above it must be open to others for reading. f must not
// use the test framework's checks (they would be lost with the child): it reports by its result.
inline int InChildWithReadOnlyFolder(const std::filesystem::path& folder,
                                     const std::function<int()>& f) {
  namespace fs = std::filesystem;
  constexpr uid_t kNobody = 65534;
  const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(folder, writeBits, fs::perm_options::remove);
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(120);
    int result = 121;
    try {
      result = f();
    } catch (...) {
      // Nothing may leave the child: it would run on in the test framework.
    }
    ::_exit(result);
  }
  int status = 0;
  bool ended = child > 0 && ::waitpid(child, &status, 0) == child;
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pimu::testing
