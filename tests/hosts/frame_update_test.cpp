// Presenting only what changed: finding the changed part of a frame and enlarging a part of a
// frame into window pixels, with the picture centred or sticking out of the window.
#include "hosts/frame_update.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/picture_layout.h"

namespace pimu {
namespace {

using Frame = std::vector<std::uint32_t>;

Frame Blank() {
  return Frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
}

std::uint32_t& At(Frame& f, int x, int y) {
  return f[static_cast<std::size_t>(y) * kFrameWidth + x];
}

TEST(ChangedRect, EqualFramesHaveNoChange) {
  EXPECT_FALSE(ChangedRect(Blank(), Blank()).has_value());
}

TEST(ChangedRect, SmallestRectangleAroundAllChangedPixels) {
  struct Case {
    std::vector<std::pair<int, int>> pixels;
    PixelRect want;
  };
  const Case cases[] = {
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{639, 479}}, {639, 479, 1, 1}},
      {{{10, 20}, {30, 5}}, {10, 5, 21, 16}},
      // The widest row and the narrowest decide differently on each side.
      {{{100, 50}, {300, 50}, {200, 60}, {50, 70}}, {50, 50, 251, 21}},
  };
  for (const Case& c : cases) {
    Frame after = Blank();
    for (auto [x, y] : c.pixels) At(after, x, y) = 0xFFFFFF;
    auto r = ChangedRect(Blank(), after);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->x, c.want.x);
    EXPECT_EQ(r->y, c.want.y);
    EXPECT_EQ(r->w, c.want.w);
    EXPECT_EQ(r->h, c.want.h);
  }
}

class EnlargeTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kUntouched = 0x5A5A5A;
  void SetUp() override {
    frame = Blank();
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) At(frame, x, y) = (x << 12) | y;
    }
  }
  PixelTarget Target(int w, int h) {
    window.assign(static_cast<std::size_t>(w) * h, kUntouched);
    return PixelTarget{window.data(), w, h, w};
  }
  std::uint32_t Window(int x, int y, int w) const {
    return window[static_cast<std::size_t>(y) * w + x];
  }
  Frame frame;
  std::vector<std::uint32_t> window;
};

TEST_F(EnlargeTest, EveryFramePixelBecomesASquareAtItsPlace) {
  // Scale 3 in a window with bars of 7 on the left and 5 on top.
  PixelRect picture{7, 5, kFrameWidth * 3, kFrameHeight * 3};
  PixelTarget target = Target(kFrameWidth * 3 + 14, kFrameHeight * 3 + 10);
  PixelRect written = EnlargeInto(frame, {100, 200, 2, 2}, picture, 3, target);
  EXPECT_EQ(written.x, 7 + 300);
  EXPECT_EQ(written.y, 5 + 600);
  EXPECT_EQ(written.w, 6);
  EXPECT_EQ(written.h, 6);
  for (int y = written.y; y < written.y + 6; ++y) {
    for (int x = written.x; x < written.x + 6; ++x) {
      int fx = 100 + (x - written.x) / 3, fy = 200 + (y - written.y) / 3;
      EXPECT_EQ(Window(x, y, target.width), At(frame, fx, fy)) << x << "," << y;
    }
  }
  // Nothing outside the part is touched.
  EXPECT_EQ(Window(written.x - 1, written.y, target.width), kUntouched);
  EXPECT_EQ(Window(written.x + 6, written.y + 5, target.width), kUntouched);
  EXPECT_EQ(Window(written.x, written.y + 6, target.width), kUntouched);
}

TEST_F(EnlargeTest, PictureStickingOutIsCutAtTheWindowEdges) {
  // Scale 2 in a window of 1001 x 701: the picture sticks out by 139 on the left and 129 on top,
  // so the window begins in the middle of a square.
  PixelTarget target = Target(1001, 701);
  PixelRect picture = PictureRect(1001, 701, 2);
  PixelRect written = EnlargeInto(frame, {0, 0, kFrameWidth, kFrameHeight}, picture, 2, target);
  EXPECT_EQ(written.x, 0);
  EXPECT_EQ(written.y, 0);
  EXPECT_EQ(written.w, 1001);
  EXPECT_EQ(written.h, 701);
  EXPECT_EQ(Window(0, 0, 1001), At(frame, 69, 64));
  EXPECT_EQ(Window(1, 0, 1001), At(frame, 70, 64));
  EXPECT_EQ(Window(0, 1, 1001), At(frame, 69, 65));
  EXPECT_EQ(Window(2, 2, 1001), At(frame, 70, 65));
  EXPECT_EQ(Window(1000, 700, 1001), At(frame, 569, 414));
  // A part wholly outside the window writes nothing.
  EXPECT_EQ(EnlargeInto(frame, {0, 0, 10, 10}, picture, 2, target).w, 0);
}

TEST_F(EnlargeTest, ScaledByAFractionEachWindowPixelShowsTheFramePixelUnderIt) {
  // The 1000 x 750 area of a 1000 x 800 window: 1.5625 window pixels a frame pixel.
  PixelRect picture{0, 25, 1000, 750};
  PixelTarget target = Target(1000, 800);
  PixelRect all = ScaleInto(frame, {0, 0, kFrameWidth, kFrameHeight}, picture, target);
  EXPECT_EQ(all.x, 0);
  EXPECT_EQ(all.y, 25);
  EXPECT_EQ(all.w, 1000);
  EXPECT_EQ(all.h, 750);
  for (int y = 25; y < 775; y += 7) {
    for (int x = 0; x < 1000; x += 3) {
      EXPECT_EQ(Window(x, y, 1000), At(frame, x * 640 / 1000, (y - 25) * 480 / 750))
          << x << "," << y;
    }
  }
  EXPECT_EQ(Window(999, 774, 1000), At(frame, 639, 479));
  EXPECT_EQ(Window(0, 24, 1000), kUntouched);
  EXPECT_EQ(Window(0, 775, 1000), kUntouched);

  // A changed part is redrawn exactly where the whole picture shows it, and nowhere else.
  std::vector<std::uint32_t> whole = window;
  target = Target(1000, 800);
  PixelRect written = ScaleInto(frame, {101, 33, 3, 2}, picture, target);
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1000; ++x) {
      const bool inside = written.Contains(x, y);
      const std::uint32_t expected =
          inside ? whole[static_cast<std::size_t>(y) * 1000 + x] : kUntouched;
      ASSERT_EQ(Window(x, y, 1000), expected) << x << "," << y;
      if (y >= 25 && y < 775) {
        const int fx = x * 640 / 1000, fy = (y - 25) * 480 / 750;
        EXPECT_EQ(inside, fx >= 101 && fx < 104 && fy >= 33 && fy < 35) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace pimu
