#pragma once
// Golden traces, pictures and recorded scripts are written anew only on purpose: when the
// environment variable PIMU_UPDATE_GOLDEN is exactly "1". Any other value ("0", "", "yes")
// compares with them as usual.
#include <cstdlib>
#include <string_view>

namespace pimu::testing {

inline bool UpdatesGolden(const char* setting) {
  return setting != nullptr && std::string_view(setting) == "1";
}

inline bool UpdatingGolden() {
  return UpdatesGolden(std::getenv("PIMU_UPDATE_GOLDEN"));
}

}  // namespace pimu::testing
