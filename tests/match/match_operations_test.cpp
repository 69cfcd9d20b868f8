// The yes/no picture's icon at the top right corner keeps the muted icon true to the speech: the
// lines it draws over come back while Pimu is muted.
#include "match/match_operations.h"

#include <gtest/gtest.h>

#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::HeadlessGame;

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

}  // namespace
}  // namespace pimu
