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

TEST_F(EnlargeTest, ScaledByAWholeFactorIsExactlyTheEnlargedPicture) {
  // The window compares its picture with the headless run's byte for byte at whole factors.
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {{640, 480, 1}, {1300, 970, 2}, {1001, 701, 2}, {1920, 1440, 3}};
  for (const Case& c : cases) {
    const PixelRect picture = PictureRect(c.width, c.height, c.scale);
    for (const PixelRect part : {PixelRect{0, 0, kFrameWidth, kFrameHeight},
                                 PixelRect{101, 33, 3, 2}, PixelRect{639, 479, 1, 1}}) {
      Target(c.width, c.height);
      const PixelRect enlarged =
          EnlargeInto(frame, part, picture, c.scale, {window.data(), c.width, c.height, c.width});
      const std::vector<std::uint32_t> want = window;
      Target(c.width, c.height);
      const PixelRect scaled =
          ScaleInto(frame, part, picture, {window.data(), c.width, c.height, c.width});
      EXPECT_EQ(scaled.x, enlarged.x);
      EXPECT_EQ(scaled.y, enlarged.y);
      EXPECT_EQ(scaled.w, enlarged.w);
      EXPECT_EQ(scaled.h, enlarged.h);
      EXPECT_TRUE(window == want) << c.width << " x " << c.height << " part " << part.x << ","
                                  << part.y;
    }
  }
}

std::uint32_t Red(std::uint32_t p) {
  return p >> 16 & 0xFF;
}
std::uint32_t Green(std::uint32_t p) {
  return p >> 8 & 0xFF;
}
std::uint32_t Blue(std::uint32_t p) {
  return p & 0xFF;
}

TEST_F(EnlargeTest, OnePixelCheckerboardAtTwoAndAQuarterShowsItsTwoColoursAndTheirBlends) {
  // Full screen on 1920 x 1080: the 1440 x 1080 area, 2.25 output pixels a screen pixel.
  constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) At(frame, x, y) = (x + y) % 2 == 0 ? kRed : kBlue;
  }
  const PixelRect picture{240, 0, 1440, 1080};
  Target(1920, 1080);
  ScaleInto(frame, {0, 0, kFrameWidth, kFrameHeight}, picture, {window.data(), 1920, 1080, 1920});
  int pure = 0, blended = 0;
  for (int y = 0; y < 1080; ++y) {
    for (int x = 240; x < 1680; ++x) {
      const std::uint32_t p = Window(x, y, 1920);
      ASSERT_EQ(Green(p), 0u) << x << "," << y;
      ASSERT_NEAR(static_cast<int>(Red(p) + Blue(p)), 255, 1) << x << "," << y;
      (p == kRed || p == kBlue ? pure : blended) += 1;
    }
  }
  // An output pixel wholly inside one screen pixel shows it as it is: of every 9 output
  // columns (4 screen columns) 3 straddle two, and so do 3 of every 9 rows.
  EXPECT_EQ(pure, 1440 * 1080 / 9 * 4);
  EXPECT_EQ(blended, 1440 * 1080 / 9 * 5);
  // Output column 2 spans screen columns 0.89 to 1.33: a quarter of column 0, three quarters of
  // column 1; output row 0 lies inside screen row 0.
  EXPECT_EQ(Window(240 + 2, 0, 1920), 0x4000BFu);
  EXPECT_EQ(Window(240, 0, 1920), kRed);
  EXPECT_EQ(Window(1679, 1079, 1920), kRed);
  // Bars beside the picture are left alone.
  EXPECT_EQ(Window(239, 0, 1920), kUntouched);
  EXPECT_EQ(Window(1680, 1079, 1920), kUntouched);
}

TEST_F(EnlargeTest, AScaledPixelKeepsItsWeightAndCoversOnlyItsOwnPlace) {
  // One white screen pixel on black: the light the picture gives out is its area in output
  // pixels, each output pixel rounded by at most one step (nearest neighbour gave 4 or 9 output
  // pixels for the 5.06 of a pixel at 2.25, strokes of uneven width).
  struct Case {
    int w, h;  // the picture's size; it fills the target
    int x, y;  // the white pixel
  };
  const Case cases[] = {
      {1440, 1080, 0, 0},    {1440, 1080, 101, 33}, {1440, 1080, 639, 479}, {1000, 750, 3, 7},
      {1000, 750, 320, 240}, {320, 240, 5, 5},      {400, 300, 639, 0},     {100, 75, 200, 100},
  };
  for (const Case& c : cases) {
    frame = Blank();
    At(frame, c.x, c.y) = 0xFFFFFF;
    Target(c.w, c.h);
    ScaleInto(frame, {0, 0, kFrameWidth, kFrameHeight}, {0, 0, c.w, c.h},
              {window.data(), c.w, c.h, c.w});
    long long light = 0;
    int lit = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const std::uint32_t p = Window(x, y, c.w);
        ASSERT_TRUE(Red(p) == Green(p) && Green(p) == Blue(p)) << x << "," << y;
        if (p == 0) continue;
        ++lit;
        light += Red(p);
        // Only output pixels that overlap the white one.
        EXPECT_TRUE(x * kFrameWidth < (c.x + 1) * c.w && (x + 1) * kFrameWidth > c.x * c.w &&
                    y * kFrameHeight < (c.y + 1) * c.h && (y + 1) * kFrameHeight > c.y * c.h)
            << c.w << " x " << c.h << ": " << x << "," << y;
      }
    }
    const double area = 255.0 * c.w / kFrameWidth * c.h / kFrameHeight;
    EXPECT_NEAR(static_cast<double>(light), area, lit + 1) << c.w << " x " << c.h;
  }
}

TEST_F(EnlargeTest, AChangedPartRedrawsEveryOutputPixelThatShowsSomeOfIt) {
  // After a part changes, redrawing only that part must give the picture drawn whole from the
  // new frame, the shaded pixels around it included, and touch nothing else.
  struct Case {
    PixelRect picture;
    int width, height;
    PixelRect part;
  };
  const Case cases[] = {
      {{240, 0, 1440, 1080}, 1920, 1080, {101, 33, 3, 2}},
      {{240, 0, 1440, 1080}, 1920, 1080, {0, 0, 1, 1}},
      {{240, 0, 1440, 1080}, 1920, 1080, {639, 479, 1, 1}},
      {{240, 0, 1440, 1080}, 1920, 1080, {5, 6, 1, 1}},
      {{0, 25, 1000, 750}, 1000, 800, {101, 33, 3, 2}},
      {{0, 25, 1000, 750}, 1000, 800, {0, 0, kFrameWidth, kFrameHeight}},
      // Sticking out of the target, and shrunk.
      {{-60, -45, 1120, 840}, 1000, 750, {20, 10, 30, 40}},
      {{10, 10, 300, 225}, 320, 245, {317, 201, 9, 4}},
  };
  for (const Case& c : cases) {
    const PixelTarget target{nullptr, c.width, c.height, c.width};
    auto into = [&](std::vector<std::uint32_t>& pixels) {
      PixelTarget t = target;
      t.pixels = pixels.data();
      return t;
    };
    const Frame before = frame;
    Frame after = frame;
    for (int y = c.part.y; y < c.part.y + c.part.h; ++y) {
      for (int x = c.part.x; x < c.part.x + c.part.w; ++x) At(after, x, y) ^= 0xA5C3E1;
    }
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(c.width) * c.height, kUntouched);
    ScaleInto(before, {0, 0, kFrameWidth, kFrameHeight}, c.picture, into(shown));
    std::vector<std::uint32_t> want = shown;
    ScaleInto(after, {0, 0, kFrameWidth, kFrameHeight}, c.picture, into(want));
    const PixelRect written = ScaleInto(after, c.part, c.picture, into(shown));
    EXPECT_TRUE(shown == want) << c.width << " x " << c.height << " part " << c.part.x << ","
                               << c.part.y;

    // Exactly the output pixels that overlap the part are written.
    std::vector<std::uint32_t> alone(shown.size(), kUntouched);
    ScaleInto(after, c.part, c.picture, into(alone));
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const long long fx = x - c.picture.x, fy = y - c.picture.y;
        const bool overlaps = fx >= 0 && fy >= 0 && fx < c.picture.w && fy < c.picture.h &&
                              fx * kFrameWidth < (c.part.x + c.part.w) * 1LL * c.picture.w &&
                              (fx + 1) * kFrameWidth > c.part.x * 1LL * c.picture.w &&
                              fy * kFrameHeight < (c.part.y + c.part.h) * 1LL * c.picture.h &&
                              (fy + 1) * kFrameHeight > c.part.y * 1LL * c.picture.h;
        ASSERT_EQ(written.Contains(x, y), overlaps) << x << "," << y;
        if (!overlaps) {
          ASSERT_EQ(alone[static_cast<std::size_t>(y) * c.width + x], kUntouched) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pimu
