/*
 * Makes a fresh folder under the system's temporary directory; removing it is left to the caller.
 */
#include "tools/voice/scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>

namespace pimu::voice {

std::filesystem::path MakeScratchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp writes the final name over the six X characters in place.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder like " + pattern);
  }
  return pattern;
}

}  // namespace pimu::voice
