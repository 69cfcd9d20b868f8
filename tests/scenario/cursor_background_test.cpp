// The patch behind the child's cursor disc: saved 30 pixels a column along, where the cursor
// itself steps 31, a quirk the game keeps.
#include <gtest/gtest.h>

#include "drawing/match_scene.h"
#include "match/match_record.h"
#include "match/match_turns.h"
#include "match/phrase_table.h"
#include "tests/support/headless_game.h"
#include "tests/support/reactive_child.h"

namespace pimu::testing {
namespace {

// A colour for every pixel column, so a saved patch tells where it was taken.
int StripeColour(int x) {
  return x % 16;
}

TEST(CursorBackgroundTest, SavedThirtyPixelsAColumnAlong) {
  MachineOptions options;
  options.commandTail = "!";
  HeadlessGame h(options);
  h.folder.CopyGameData();
  Game& g = h.game;
  h.machine.MouseReset();
  h.machine.SetScreenMode(12);
  DrawMatchScene(g, g.FigureVariants[0], g.FigureVariants[1], g.FigureVariants[2], g.FigureX,
                 g.FigureY, g.FaceColour);
  for (int x = 320; x < 560; ++x) {
    for (int y = 220; y < 264; ++y) g.screen.SetPixel(x, y, StripeColour(x));
  }

  MatchRecord match(FigureAnchor{g.FigureX, g.FigureY, g.FaceColour});
  match.HandAreaImage = g.screen.SaveImage(241, 250, 312, 354);
  match.series.DiscsLeft[PlayerChild] = 18;
  match.series.ChildColumn = 5;
  // The child never takes a disc: the turn ends before the cursor disc moves.
  ChildPlan plan;
  plan.ignoredDiscRequests = {1000};
  PlannedChild child(plan, g.board);
  h.machine.SetBackend(&child);
  Phase after = Phase::Leave;
  h.Run([&](Game& game) {
    LoadPhraseTable(game, match.phrases);
    ResetUsageCounts(match.phrases);
    after = ChildTurn(game, match);
  });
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
