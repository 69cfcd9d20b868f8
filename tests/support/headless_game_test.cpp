// The test harness itself: a game that never stops waiting ends at the virtual time limit, the
// harness's own or the one a test sets.
#include "tests/support/headless_game.h"

#include <gtest/gtest.h>

#include <optional>

namespace pimu::testing {
namespace {

TEST(HeadlessGameTest, AGameThatWaitsForEverEndsAtTheTimeLimit) {
  struct Case {
    std::optional<double> until;
    double endsAt;
  };
  for (const Case& c : {Case{std::nullopt, kTestTimeLimit}, Case{5, 5}}) {
    RunOptions options;
    options.until = c.until;
    HeadlessGame h(options);
    ProgramEnd end = h.Run([](Game& game) {
      for (;;) game.machine.Advance(Seconds(1));  // a wait for a key that never comes
    });
    EXPECT_EQ(end.reason, EndReason::Until);
    EXPECT_DOUBLE_EQ(h.machine.NowSeconds(), c.endsAt);
  }
}

}  // namespace
}  // namespace pimu::testing
