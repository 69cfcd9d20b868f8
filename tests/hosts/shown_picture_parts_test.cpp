// The picture a backend shows, taken from the machine part by part: after any drawing, blanking,
// palette change, mode switch or pointer motion, the frame is the one made from the whole screen
// anew, and the parts reported as changed hold every pixel that differs from the frame before,
// and little besides.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "hosts/changed_parts.h"
#include "hosts/frame.h"
#include "hosts/picture_layout.h"
#include "hosts/shown_picture.h"
#include "tests/hosts/expected_frame.h"

namespace pimu {
namespace {

using Frame = std::vector<std::uint32_t>;

bool Covered(const FrameParts& parts, int x, int y) {
  for (const PixelRect& part : parts) {
    if (part.Contains(x, y)) return true;
  }
  return false;
}

class ShownPictureParts : public ::testing::Test {
 protected:
  void SetUp() override {
    m.SetScreenMode(12);
    m.MouseReset();
    m.MouseShowPointer(true);
  }

  // Takes and composes as a backend does; checks the frame, that every pixel that changed lies
  // in a part reported, and that there are few parts, each within the frame. Returns the parts.
  FrameParts Show(const char* after) {
    Frame before = shown.Frame();
    shown.Outdated(FeedOf(m));
    shown.Take(FeedOf(m));
    const FrameParts changed = shown.Compose(true);
    const Frame& now = shown.Frame();
    EXPECT_EQ(now, testing::ExpectedFrame(m)) << after;
    EXPECT_LE(changed.size(), static_cast<std::size_t>(ChangedParts::kMostParts)) << after;
    for (const PixelRect& part : changed) {
      EXPECT_FALSE(part.Empty()) << after;
      EXPECT_EQ(Intersection(part, {0, 0, kFrameWidth, kFrameHeight}), part) << after;
    }
    if (before.size() == now.size()) {
      for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
          std::size_t i = static_cast<std::size_t>(y) * kFrameWidth + x;
          if (before[i] == now[i] || Covered(changed, x, y)) continue;
          ADD_FAILURE() << after << ": " << x << "," << y << " changed outside the parts";
          return changed;
        }
      }
    }
    return changed;
  }

  Machine m{MachineOptions{}};
  ShownPicture shown;
};

TEST_F(ShownPictureParts, BlinkingFrameIsOnePartOfOnlyItsOwnPixels) {
  Show("the first picture");
  Screen& s = m.screen();
  s.DrawLine(1, 330, 172, 356, 15, LineForm::Box);
  EXPECT_EQ(Show("white frame"), (FrameParts{{1, 330, 172, 27}}));
  s.DrawLine(1, 330, 172, 356, 13, LineForm::Box);
  EXPECT_EQ(Show("magenta frame"), (FrameParts{{1, 330, 172, 27}}));
  // Drawn again in the colour it has: nothing to show.
  s.DrawLine(1, 330, 172, 356, 13, LineForm::Box);
  EXPECT_EQ(Show("the same frame"), FrameParts{});
  EXPECT_EQ(Show("nothing drawn"), FrameParts{});
}

TEST_F(ShownPictureParts, PointerMovesRedrawWhereItWasAndWhereItIs) {
  Show("the first picture");
  FeedOf(m).MoveMouseTo(100, 100);
  // Far apart: the two arrows, not the box between them.
  const FrameParts moved = Show("pointer moved");
  EXPECT_EQ(PartsArea(moved), PartsArea({PointerArrowRect(320, 240), PointerArrowRect(100, 100)}));
  m.MouseShowPointer(false);
  EXPECT_EQ(Show("pointer hidden"), FrameParts{PointerArrowRect(100, 100)});
  m.MouseShowPointer(true);
  m.screen().SetPixel(105, 110, 4);  // under the pointer
  Show("pointer shown over a new pixel");
}

// Strokes far apart on one picture are parts of their own, so what is presented stays near
// what was drawn; one stroke stays one part.
TEST_F(ShownPictureParts, StrokesFarApartArePartsNearTheirPixels) {
  struct Case {
    const char* what;
    void (*draw)(Screen&);
    long long most;  // pixels the parts may cover
    std::size_t parts;
  };
  const Case cases[] = {
      {"a wipe's outer boxes",
       [](Screen& s) {
         for (int i = 0; i <= 10; i += 2) {
           s.DrawLine(i, i * 2 / 3, 640 - i, 480 - i * 2 / 3, 0, LineForm::Box);
         }
       },
       Screen::kWidth * Screen::kHeight / 5, 4},
      {"boxes half way in",
       [](Screen& s) {
         for (int i = 150; i <= 160; i += 2) {
           s.DrawLine(i, i * 2 / 3, 640 - i, 480 - i * 2 / 3, 0, LineForm::Box);
         }
       },
       340 * 227 / 3, 4},
      {"two corners",
       [](Screen& s) {
         s.SetPixel(0, 0, 0);
         s.SetPixel(639, 479, 0);
       },
       2, 2},
      {"a bar", [](Screen& s) { s.DrawLine(100, 200, 500, 203, 0, LineForm::FilledBox); }, 401 * 4,
       1},
      {"a disc",
       [](Screen& s) {
         s.DrawCircle(300, 200, 30, 0);
         s.FloodFill(300, 200, 0, 0);
       },
       61 * 61, 1},
  };
  for (const Case& c : cases) {
    m.screen().DrawLine(0, 0, 639, 479, 9, LineForm::FilledBox);
    Show("a blue page");
    c.draw(m.screen());
    const FrameParts parts = Show(c.what);
    EXPECT_LE(PartsArea(parts), c.most) << c.what;
    EXPECT_EQ(parts.size(), c.parts) << c.what;
  }
}

TEST_F(ShownPictureParts, TextPagePartsLieWhereThePageSitsInTheFrame) {
  m.SetScreenMode(0);
  Show("the text page");
  m.screen().MoveTextCursor(1, 1);
  m.screen().PrintText("A", false);
  m.screen().MoveTextCursor(25, 80);
  m.screen().PrintText("B", false);
  const FrameParts parts = Show("letters in two corners");
  EXPECT_EQ(parts.size(), 2u);
  EXPECT_LE(PartsArea(parts), 2 * 8 * 16);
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
