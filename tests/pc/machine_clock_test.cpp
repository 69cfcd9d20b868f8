// The virtual clock as the game reads it: ticks of the PC timer, the midnight wrap, and a clock
// that stands still while interrupts are held.
#include <gtest/gtest.h>

#include <cmath>

#include "pc/costs.h"
#include "pc/machine.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

constexpr double kTick = 65536.0 / 1193182.0;

RunOptions At(double timeOfDay) {
  RunOptions o;
  o.startTimeOfDay = timeOfDay;
  return o;
}

TEST(MachineClock, AdvancesInWholeTicks) {
  Machine m(At(0));
  double previous = m.ClockSeconds();
  for (int i = 0; i < 200; ++i) {
    m.Advance(Seconds(0.013));
    double now = m.ClockSeconds();
    double ticks = now / kTick;
    EXPECT_NEAR(ticks, std::round(ticks), 1e-3) << now;
    EXPECT_GE(now, previous);
    previous = now;
  }
  EXPECT_NEAR(previous, 200 * (0.013 + 0.001925), kTick);
}

TEST(MachineClock, WrapsToZeroAtMidnight) {
  Machine m(At(86399.5));
  EXPECT_GT(m.ClockSeconds(), 86399.0);
  m.Advance(Seconds(1));
  EXPECT_LT(m.ClockSeconds(), 1.0);
}

TEST(MachineClock, StandsStillWhileInterruptsAreHeld) {
  Machine m(At(3600));
  double before = m.ClockSeconds();
  m.HoldInterrupts();
  m.Advance(Seconds(2));
  EXPECT_EQ(m.ClockSeconds(), before);
  m.ReleaseInterrupts();
  // The held time is lost: the clock goes on from where it stood.
  m.Advance(Seconds(1));
  EXPECT_NEAR(m.ClockSeconds() - before, 1.0, 2 * kTick);
}

// The game folder held once for a whole file costs as much as fetched for every operation.
TEST(MachineClock, EveryFileOperationTakesItsTimeHoweverTheFolderIsHeld) {
  testing::TempFolder folder;
  folder.Write("a.txt", "one\r\ntwo\r\n 3 \r\n");
  RunOptions o;
  o.gameFolder = folder.path();
  Machine m(o, nullptr, MakeRunTimetable(o));
  auto costOf = [&m](auto read) {
    VirtualTime before = m.Now();
    read();
    return m.Now() - before;
  };
  const VirtualTime held = costOf([&m] {
    GameFiles& f = m.Files();
    f.OpenTextFile("a.txt", FileMode::Read);
    f.ReadLine();
    f.ReadLine();
    f.ReadNumber();
    f.AtEndOfFile();
    f.CloseTextFile();
  });
  const VirtualTime fetched = costOf([&m] {
    m.Files().OpenTextFile("a.txt", FileMode::Read);
    m.Files().ReadLine();
    m.Files().ReadLine();
    m.Files().ReadNumber();
    m.Files().AtEndOfFile();
    m.Files().CloseTextFile();
  });
  EXPECT_EQ(held, 6 * costs::kFileOperation);
  EXPECT_EQ(fetched, held);
}

// Times past what the clock holds (9.2e9 s and more) saturate instead of overflowing: a run
// with such a limit or script line goes on as if they were never due.
TEST(MachineClock, TimesBeyondTheClocksRangeAreNeverDue) {
  EXPECT_EQ(Seconds(9.2e9), kEndOfTime);
  EXPECT_EQ(Seconds(1e300), kEndOfTime);
  EXPECT_EQ(Seconds(std::nan("")), kEndOfTime);
  EXPECT_EQ(Seconds(-1e300), -kEndOfTime);
  EXPECT_EQ(Seconds(9.1e9), VirtualTime{9'100'000'000} * kNanosPerSecond);

  RunOptions o;
  o.until = 1e10;
  o.script = ParseScript("at 9300000000 key A\nat 1 key B\n");
  o.shots.push_back({1e12, "never.png"});
  Machine m(o, nullptr, MakeRunTimetable(o));
  m.Advance(Seconds(2));
  EXPECT_EQ(m.PollKey(), "B");
  EXPECT_EQ(m.PollKey(), "");
  EXPECT_NEAR(m.NowSeconds(), 2.0, 1e-3);
}

}  // namespace
}  // namespace pimu
