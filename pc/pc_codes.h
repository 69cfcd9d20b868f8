#pragma once
// Codes of the reference PC that the game and the machine share: keys as the keyboard buffer
// gives them, the CP437 characters the game draws its lines with, and the timer behind the clock.
#include <cstdint>
#include <string_view>

namespace pimu {

// Keys: one CP437 character for an ordinary key, character 0 and the scan code for an extended
// one.
inline constexpr char kEscChar = 27;
inline constexpr char kEnterChar = 13;
inline constexpr std::string_view kEscKey = "\x1B";
inline constexpr std::string_view kEnterKey = "\r";
inline constexpr std::string_view kLeftKey{"\0K", 2};
inline constexpr std::string_view kRightKey{"\0M", 2};

// CP437 196, the horizontal line of box drawing: the lines of the wall behind the monkey.
inline constexpr char kLineChar = '\xC4';

// The PC's timer: 1,193,182 Hz divided by 65,536, and the BIOS day of 0x1800B0 ticks.
inline constexpr double kTimerTicksPerSecond = 1193182.0 / 65536.0;
inline constexpr std::int64_t kTimerTicksPerDay = 0x1800B0;
inline constexpr double kSecondsPerDay = kTimerTicksPerDay / kTimerTicksPerSecond;

}  // namespace pimu
