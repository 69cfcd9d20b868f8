#pragma once
// What each operation of the emulated reference PC costs in virtual time. Every timing of the game
// follows from these figures; change them here and nowhere else.
#include "pc/virtual_time.h"

namespace pimu::costs {

// A ClockSeconds reading: Calibrate counts about 1,040 readings in its 1.99 s.
constexpr VirtualTime kClockRead = 1'925'000;
// One pass of the empty delay loop: a delay unit at a count of 1,040 lasts about 4 ms.
constexpr VirtualTime kDelayPass = 3'900;
// One sample bit of the speaker player: a fixed part plus one wait pass per SpeechSpeed step.
// Speed 9 gives about 44,100 bits a second, speed 1 about 59,400, speed 40 about 22,050.
constexpr VirtualTime kBitFixed = 16'100;
constexpr VirtualTime kBitWaitPass = 730;
// A pixel written by a drawing primitive: pictures build up as on the reference machine.
constexpr VirtualTime kPixel = 2'500;
// Keyboard and mouse driver calls, a directory search, a text file operation.
constexpr VirtualTime kPollKey = 30'000;
constexpr VirtualTime kMouseCall = 30'000;
constexpr VirtualTime kFileExists = 60'000;
constexpr VirtualTime kFileOperation = 40'000;
// Reading or writing the speaker port, a palette register, the display enable.
constexpr VirtualTime kPortAccess = 1'000;

}  // namespace pimu::costs
