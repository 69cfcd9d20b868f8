// The match scene at the start of a match and the figure with each headgear and each face, fixed
// as golden pictures. The eyes look about at random, so their whites are left out.
#include <gtest/gtest.h>

#include "drawing/faces.h"
#include "drawing/figure.h"
#include "drawing/match_scene.h"
#include "tests/drawing/golden.h"

namespace pimu {
namespace {

using testing::Box;
using testing::Capture;
using testing::HeadlessGame;
using testing::MatchesGolden;
using testing::SideBySide;

constexpr int kX = 200, kY = 120;

// The two eye whites of the figure at (kX, kY), shifted into a picture that starts at (left, top).
std::vector<Box> EyeWhites(int left, int top, int offsetX = 0) {
  auto at = [&](int x1, int y1, int x2, int y2) {
    return Box{x1 - left + offsetX, y1 - top, x2 - left + offsetX, y2 - top};
  };
  return {at(kX - 64, kY - 48, kX - 6, kY + 22), at(kX + 6, kY - 48, kX + 64, kY + 22)};
}

TEST(GoldenPictures, MatchSceneAtTheStartOfAMatch) {
  HeadlessGame h(testing::Seeded(3));
  h.machine.SetScreenMode(12);
  i16 collar = 11, shirt = 12, headgear = 1, x = 0, y = 0, face = 0;
  DrawMatchScene(h.game, collar, shirt, headgear, x, y, face);
  std::vector<Box> ignore = EyeWhites(0, 0);
  // The board, the disc stacks and the wins panel are pictures of their own.
  ignore.push_back({320, 250, 540, 470});
  ignore.push_back({200, 347, 240, 420});
  ignore.push_back({570, 379, 610, 469});
  ignore.push_back({30, 375, 175, 460});
  EXPECT_TRUE(MatchesGolden(Capture(h.machine.screen(), {0, 0, 639, 479}), "match_scene", ignore));
}

// The head with muzzle, smile and one headgear, from the top of the screen to the chin.
TEST(GoldenPictures, FigureWithEachHeadgear) {
  const Box area{kX - 110, 0, kX + 110, kY + 100};
  std::vector<PngPicture> parts;
  std::vector<Box> ignore;
  for (int headgear = 0; headgear <= 4; ++headgear) {
    HeadlessGame h(testing::Seeded(5));
    h.machine.SetScreenMode(12);
    DrawHead(h.game, kX, kY);
    DrawMuzzle(h.game, kX, kY, 15);
    DrawExpression(h.game, kX, kY, 15, 5);
    DrawFaceLines(h.game, kX, kY, 5);
    DrawHeadgear(h.game, kX, kY, headgear);
    for (Box b : EyeWhites(area.x1, area.y1, headgear * (area.x2 - area.x1 + 1))) {
      ignore.push_back(b);
    }
    parts.push_back(Capture(h.machine.screen(), area));
  }
  EXPECT_TRUE(MatchesGolden(SideBySide(parts), "figure_headgear", ignore));
}

// The face between the eyes and the chin with each of the six expressions and its lines.
TEST(GoldenPictures, EachExpression) {
  const Box area{kX - 60, kY - 60, kX + 60, kY + 90};
  std::vector<PngPicture> parts;
  std::vector<Box> ignore;
  for (int expression = 0; expression <= 5; ++expression) {
    HeadlessGame h(testing::Seeded(5));
    h.machine.SetScreenMode(12);
    DrawHead(h.game, kX, kY);
    DrawMuzzle(h.game, kX, kY, 15);
    DrawExpression(h.game, kX, kY, 15, expression);
    DrawFaceLines(h.game, kX, kY, expression);
    for (Box b : EyeWhites(area.x1, area.y1, expression * (area.x2 - area.x1 + 1))) {
      ignore.push_back(b);
    }
    parts.push_back(Capture(h.machine.screen(), area));
  }
  EXPECT_TRUE(MatchesGolden(SideBySide(parts), "expressions", ignore));
}

// The folded-arm body, whose outline is closed so the shirt stays on the figure.
TEST(GoldenPictures, FoldedArms) {
  HeadlessGame h(testing::Seeded(5));
  h.machine.SetScreenMode(12);
  DrawHead(h.game, kX, kY);
  DrawBody(h.game, kX, kY, 11, 33);
  const Box area{kX - 110, kY + 80, kX + 110, kY + 240};
  EXPECT_TRUE(MatchesGolden(Capture(h.machine.screen(), area), "folded_arms", {}));
}

}  // namespace
}  // namespace pimu
