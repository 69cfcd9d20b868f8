// The picture a backend shows, taken from the machine part by part: after any drawing, blanking,
// palette change, mode switch or pointer motion, the frame is the one made from the whole screen
// anew, and the part reported as changed holds every pixel that differs from the frame before.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "hosts/frame.h"
#include "hosts/picture_layout.h"
#include "hosts/shown_picture.h"

namespace pimu {
namespace {

using Frame = std::vector<std::uint32_t>;

class ShownPictureParts : public ::testing::Test {
 protected:
  void SetUp() override {
    m.SetScreenMode(12);
    m.MouseReset();
    m.MouseShowPointer(true);
  }

  // The frame as it must be: the whole picture rendered anew, the pointer over it.
  Frame Expected() {
    Frame picture, frame;
    m.screen().Render(picture);
    ComposeFrame(picture, m.screen().PresentedWidth(), m.screen().PresentedHeight(), frame);
    if (FeedOf(m).MousePointerVisible())
      DrawPointerArrow(frame, FeedOf(m).MouseX(), FeedOf(m).MouseY());
    return frame;
  }

  // Takes and composes as a backend does; checks the frame and that every pixel that changed
  // lies in the part reported. Returns that part.
  std::optional<PixelRect> Show(const char* after) {
    Frame before = shown.Frame();
    shown.Outdated(FeedOf(m));
    shown.Take(FeedOf(m));
    std::optional<PixelRect> changed = shown.Compose(true);
    const Frame& now = shown.Frame();
    EXPECT_EQ(now, Expected()) << after;
    if (before.size() == now.size()) {
      for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
          std::size_t i = static_cast<std::size_t>(y) * kFrameWidth + x;
          if (before[i] == now[i]) continue;
          EXPECT_TRUE(changed && changed->Contains(x, y)) << after << ": " << x << "," << y;
          if (!changed || !changed->Contains(x, y)) return changed;
        }
      }
    }
    return changed;
  }

  Machine m{MachineOptions{}};
  ShownPicture shown;
};

TEST_F(ShownPictureParts, BlinkingFrameCostsOnlyItsOwnPixels) {
  Show("the first picture");
  Screen& s = m.screen();
  s.DrawLine(1, 330, 172, 356, 15, LineForm::Box);
  EXPECT_EQ(Show("white frame"), (PixelRect{1, 330, 172, 27}));
  s.DrawLine(1, 330, 172, 356, 13, LineForm::Box);
  EXPECT_EQ(Show("magenta frame"), (PixelRect{1, 330, 172, 27}));
  // Drawn again in the colour it has: nothing to show.
  s.DrawLine(1, 330, 172, 356, 13, LineForm::Box);
  EXPECT_EQ(Show("the same frame"), std::nullopt);
  EXPECT_EQ(Show("nothing drawn"), std::nullopt);
}

TEST_F(ShownPictureParts, PointerMovesRedrawWhereItWasAndWhereItIs) {
  Show("the first picture");
  FeedOf(m).MoveMouseTo(100, 100);
  EXPECT_EQ(Show("pointer moved"), Union(PointerArrowRect(320, 240), PointerArrowRect(100, 100)));
  m.MouseShowPointer(false);
  EXPECT_EQ(Show("pointer hidden"), PointerArrowRect(100, 100));
  m.MouseShowPointer(true);
  m.screen().SetPixel(105, 110, 4);  // under the pointer
  Show("pointer shown over a new pixel");
}

TEST_F(ShownPictureParts, AnyDrawingAtAnyMomentEndsInTheFrameOfTheWholePicture) {
  std::mt19937 random(24);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Screen& s = m.screen();
  for (int step = 0; step < 400; ++step) {
    switch (pick(10)) {
      case 0:
        s.DrawLine(pick(700) - 30, pick(520) - 20, pick(700) - 30, pick(520) - 20, pick(16));
        break;
      case 1:
        s.DrawLine(pick(640), pick(480), pick(640), pick(480), pick(16), LineForm::FilledBox);
        break;
      case 2:
        s.DrawCircle(pick(640), pick(480), pick(60), pick(16));
        s.FloodFill(pick(640), pick(480), pick(16), pick(16));
        break;
      case 3:
        s.MoveTextCursor(1 + pick(s.Rows()), 1 + pick(80));
        s.SetTextColor(pick(16));
        s.PrintText("Hallo", pick(2) == 0);
        break;
      case 4:
        s.SetPaletteEntry(pick(16), pick(64) + 256 * pick(64) + 65536 * pick(64));
        break;
      case 5:
        m.SetDisplayEnabled(pick(3) != 0);
        break;
      case 6:
        if (pick(8) == 0) m.SetScreenMode(pick(2) == 0 ? 0 : 12);
        break;
      case 7:
        FeedOf(m).MoveMouseTo(pick(660) - 10, pick(500) - 10);
        break;
      case 8:
        m.MouseShowPointer(pick(2) == 0);
        break;
      default:
        s.SetPixel(pick(640), pick(480), pick(16));
        break;
    }
    // Sometimes several changes come together before the backend looks.
    if (pick(3) != 0) Show("a step");
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace pimu
