#pragma once
// Virtual time of the emulated reference PC, in nanoseconds since the program started.
#include <cstdint>
#include <limits>

namespace pimu {

using VirtualTime = std::int64_t;

constexpr VirtualTime kNanosPerSecond = 1'000'000'000;
// The latest time the clock can hold: about 292 years.
constexpr VirtualTime kEndOfTime = std::numeric_limits<VirtualTime>::max();
// Seconds as virtual time. Times beyond the clock's range (9.2e9 s and more, from a --until or a
// script line) saturate at kEndOfTime, and so does a NaN; below it nothing is ever due.
constexpr VirtualTime Seconds(double s) {
  double nanos = s * 1e9;
  if (!(nanos < 9.2e18)) return kEndOfTime;
  if (nanos < -9.2e18) return -kEndOfTime;
  return static_cast<VirtualTime>(nanos);
}
constexpr double ToSeconds(VirtualTime t) {
  return static_cast<double>(t) / 1e9;
}

}  // namespace pimu
