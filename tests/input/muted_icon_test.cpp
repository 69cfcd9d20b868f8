// The muted icon at the top right corner: R typed while the game starts mutes Pimu once the
// graphics screen is up, and the match scene drawn afterwards shows the icon.
#include "input/muted_icon.h"

#include <gtest/gtest.h>

#include "tests/support/headless_game.h"
#include "tests/support/script_events.h"

namespace pimu {
namespace {

using testing::KeyAt;
using testing::WholeRun;

TEST(MutedIconTest, APimuMutedBeforeTheMatchShowsItOnTheMatchScene) {
  // R typed during the start: it counts once the graphics screen is up, before the scene.
  for (bool muted : {false, true}) {
    testing::TempFolder folder;
    folder.CopyGameData();
    folder.Write("Pimu.key", "");
    RunOptions o;
    if (muted) o.script = {KeyAt(0.5, "r")};
    o.until = 5;  // Pimu greets the child
    WholeRun run(folder.path(), o);
    run.Go();
    EXPECT_EQ(run.game.SpeechMuted, muted ? 1 : 0);
    EXPECT_EQ(run.machine.screen().ReadPixel(597, 7) == 14, muted) << muted;
    EXPECT_EQ(run.machine.screen().ReadPixel(631, 29) == 14, muted) << muted;
  }
}

}  // namespace
}  // namespace pimu
