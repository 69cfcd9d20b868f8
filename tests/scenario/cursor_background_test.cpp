// The patch behind the child's cursor disc: saved 30 pixels a column along, where the cursor
// itself steps 31, a quirk the game keeps.
#include <gtest/gtest.h>

#include "match/match_turns.h"
#include "tests/scenario/match_on_screen.h"
#include "tests/support/reactive_child.h"

namespace pimu::testing {
namespace {

// A colour for every pixel column, so a saved patch tells where it was taken.
int StripeColour(int x) {
  return x % 16;
}

TEST(CursorBackgroundTest, SavedThirtyPixelsAColumnAlong) {
  MatchOnScreen scene;
  Game& g = scene.g;
  MatchRecord& match = scene.match;
  for (int x = 320; x < 560; ++x) {
    for (int y = 220; y < 264; ++y) g.screen.SetPixel(x, y, StripeColour(x));
  }

  match.series.DiscsLeft[PlayerChild] = 18;
  match.series.ChildColumn = 5;
  // The child never takes a disc: the turn ends before the cursor disc moves.
  ChildPlan plan;
  plan.ignoredDiscRequests = {1000};
  PlannedChild child(plan, g.board);
  scene.h.machine.SetBackend(&child);
  Phase after = Phase::Leave;
  scene.Run([&](Game& game, MatchRecord& m) { after = ChildTurn(game, m); });
  ASSERT_EQ(after, Phase::RulesQuestion);

  const ImageBlock& saved = match.CursorBackground;
  ASSERT_EQ(saved.width, 37);
  ASSERT_EQ(saved.height, 37);
  const int left = 30 * 5 + 323 - 18;
  for (int x = 0; x < saved.width; ++x) {
    EXPECT_EQ(saved.pixels[x], StripeColour(left + x)) << "pixel column " << x;
  }
}

}  // namespace
}  // namespace pimu::testing
