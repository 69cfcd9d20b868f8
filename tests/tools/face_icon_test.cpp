// The program's icon is Pimu's face as the title page draws it, and its smaller sizes keep the
// face's colours at the transparent rim.
#include "tools/icon/face_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drawing/title_picture.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

TEST(FaceIcon, IsTheTitlePagesFaceWithTheScreenAroundItTransparent) {
  const IconPicture icon = RenderFaceIcon();
  ASSERT_EQ(icon.size, kFaceIconSize);
  testing::HeadlessGame title;
  title.machine.SetScreenMode(12);
  DrawTitlePicture(title.game);
  const Screen& screen = title.machine.screen();

  long opaque = 0, compared = 0;
  for (int y = 0; y < icon.size; ++y) {
    for (int x = 0; x < icon.size; ++x) {
      const std::uint32_t p = icon.argb[y * icon.size + x];
      if (p >> 24 == 0) continue;
      ++opaque;
      const int sx = icon.screenLeft + x, sy = icon.screenTop + y;
      // The eyes look at the viewer in the icon and about at random on the title page.
      if (sx > kTitleFaceX - 66 && sx < kTitleFaceX + 66 && sy > kTitleFaceY - 50 &&
          sy < kTitleFaceY + 34) {
        continue;
      }
      ++compared;
      ASSERT_EQ(p & 0xFFFFFF, screen.PaletteRgb(screen.ReadPixel(sx, sy)))
          << "at " << sx << ", " << sy;
    }
  }
  // The head fills much of the square; the corners are see-through.
  EXPECT_GT(opaque, icon.size * icon.size / 3);
  EXPECT_GT(compared, opaque / 2);
  for (int corner : {0, icon.size - 1, icon.size * (icon.size - 1), icon.size * icon.size - 1}) {
    EXPECT_EQ(icon.argb[corner], 0u);
  }
}

TEST(FaceIcon, SmallerSizesBlendWithTheTransparencyNotWithBlack) {
  IconPicture white;
  white.size = 2;
  white.argb = {0xFFFFFFFF, 0, 0, 0};
  const IconPicture one = ScaleIcon(white, 1);
  // A quarter covered: a quarter opaque, still white.
  EXPECT_EQ(one.argb.at(0), 0x40FFFFFFu);
  const IconPicture four = ScaleIcon(white, 4);
  EXPECT_EQ(four.argb.at(0), 0xFFFFFFFFu);
  EXPECT_EQ(four.argb.at(1), 0xFFFFFFFFu);
  EXPECT_EQ(four.argb.at(2), 0u);
}

// A launcher may cut the maskable icon to any shape that keeps the middle circle: the whole face
// must lie inside it, large, on opaque black.
TEST(FaceIcon, MaskableKeepsTheWholeFaceInsideTheSafeCircle) {
  const IconPicture face = RenderFaceIcon();
  const IconPicture icon = MaskableIcon(face, 512);
  ASSERT_EQ(icon.size, 512);
  const double middle = icon.size / 2.0;
  const double safe = icon.size * kMaskableSafeDiameter / 2;
  double reach = 0;
  long lit = 0;
  for (int y = 0; y < icon.size; ++y) {
    for (int x = 0; x < icon.size; ++x) {
      const std::uint32_t p = icon.argb[y * icon.size + x];
      ASSERT_EQ(p >> 24, 0xFFu) << "at " << x << ", " << y;
      if ((p & 0xFFFFFF) == 0) continue;
      ++lit;
      reach = std::max(reach, std::hypot(x + 0.5 - middle, y + 0.5 - middle));
    }
  }
  EXPECT_LE(reach, safe);
  // Not a speck in the middle: the face reaches out to most of the circle.
  EXPECT_GT(reach, safe * 0.85);
  EXPECT_GT(lit, icon.size * icon.size / 5);
}

}  // namespace
}  // namespace pimu
