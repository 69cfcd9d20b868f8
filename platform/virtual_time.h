#pragma once
// Virtual time of the emulated reference PC, in nanoseconds since the program started.
#include <cstdint>

namespace pimu {

using VirtualTime = std::int64_t;

constexpr VirtualTime kNanosPerSecond = 1'000'000'000;
constexpr VirtualTime Seconds(double s) {
  return static_cast<VirtualTime>(s * 1e9);
}
constexpr double ToSeconds(VirtualTime t) {
  return static_cast<double>(t) / 1e9;
}

}  // namespace pimu
