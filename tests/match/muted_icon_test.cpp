// The muted icon at the top right corner stays true to the speech: drawn over by the Ja/Nein
// picture's lines or by the match scene, it comes back while Pimu is muted.
#include <gtest/gtest.h>

#include "match/match_operations.h"
#include "tests/support/headless_game.h"
#include "tests/support/script_events.h"

namespace pimu {
namespace {

using testing::HeadlessGame;
using testing::KeyAt;
using testing::WholeRun;

TEST(YesNoIconTest, HidingItKeepsTheMutedIconWhileSpeechIsMuted) {
  for (i16 muted : {0, 1}) {
    HeadlessGame h;
    h.machine.SetScreenMode(12);
    h.game.SpeechMuted = muted;
    i16 x = 200, y = 120, face = 15;
    MatchRecord match(FigureAnchor{x, y, face});
    ShowYesNoIcon(h.game, match);
    HideYesNoIcon(h.game, match);
    const Screen& s = h.machine.screen();
    EXPECT_EQ(match.yesNoIcon, YesNoIcon::Hidden);
    for (int column = 69; column <= 74; ++column) EXPECT_EQ(s.CharAt(1, column), 196) << column;
    // The ends of the yellow cross over the mouth: there only while muted.
    EXPECT_EQ(s.ReadPixel(597, 7) == 14, muted == 1) << muted;
    EXPECT_EQ(s.ReadPixel(631, 29) == 14, muted == 1) << muted;
    EXPECT_EQ(s.TextForeground(), 15);
  }
}

TEST(MutedIconTest, APimuMutedBeforeTheMatchShowsItOnTheMatchScene) {
  // R typed during the start: it counts once the graphics screen is up, before the scene.
  for (bool muted : {false, true}) {
    testing::TempFolder folder;
    folder.CopyGameData();
    folder.Write("Pimu.key", "");
    MachineOptions o;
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
