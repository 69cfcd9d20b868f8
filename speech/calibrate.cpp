#include "speech/calibrate.h"

#include <limits>

#include "pc/pc_codes.h"

namespace pimu {

void Calibrate(Game& game) {
  Machine& m = game.machine;
  double t0 = m.ClockSeconds();
  long count = 0;
  double elapsed = 0;
  while (elapsed < 1.99) {
    // A machine fast enough to count past 16 bits keeps the largest count.
    if (count < std::numeric_limits<i16>::max()) ++count;
    // A start just before midnight: the clock restarts at 0, the day is added back.
    elapsed = ClockSecondsBetween(t0, m.ClockSeconds());
  }
  game.DelayCount = static_cast<i16>(count);
  game.SavedDelayCount = game.DelayCount;
  int x = RoundEven(count / 130.0);
  int speed = RoundEven(x + x / 4.0 - 1);
  game.SpeechSpeed = static_cast<i16>(speed < 1 ? 1 : speed);
  m.SeedRandom(m.ClockSeconds());
}

}  // namespace pimu
