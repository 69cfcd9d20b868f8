// The PC's keyboard buffer and the mouse driver's pointer counter, as a child at the keys and
// the game's show and hide calls meet them.
#include <gtest/gtest.h>

#include <string>

#include "pc/machine_feed.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::HeadlessGame;

// A child who hammers the keys while the game is busy: the buffer keeps the first fifteen, as
// the PC's does, and the rest are lost.
TEST(KeyboardBuffer, KeepsTheFirstFifteenKeysOfABurst) {
  HeadlessGame h;
  const std::string burst = "abcdefghijklmnopqrst";
  for (char key : burst) FeedOf(h.machine).PushKey(std::string(1, key));
  std::string read;
  for (std::string key = h.machine.PollKey(); !key.empty(); key = h.machine.PollKey()) read += key;
  EXPECT_EQ(read, burst.substr(0, 15));
  // Once read, the buffer has room again.
  FeedOf(h.machine).PushKey("x");
  EXPECT_EQ(h.machine.PollKey(), "x");
}

// The driver's counter starts at -1 after a reset; a show raises it, but never above 0, so one
// hide always hides a shown pointer however often it was shown.
TEST(MousePointerCounter, ShowsRaiseItOnlyUpToZero) {
  struct Case {
    const char* calls;  // after the reset: S show, H hide
    bool visible;
  };
  const Case cases[] = {
      {"", false},   {"S", true},   {"SS", true},  {"SSH", false},
      {"SH", false}, {"HS", false}, {"HSS", true}, {"SSSHS", true},
  };
  for (const Case& c : cases) {
    HeadlessGame h;
    ASSERT_TRUE(h.machine.MouseReset());
    for (const char* call = c.calls; *call; ++call) h.machine.MouseShowPointer(*call == 'S');
    EXPECT_EQ(FeedOf(h.machine).MousePointerVisible(), c.visible) << c.calls;
  }
}

}  // namespace
}  // namespace pimu
