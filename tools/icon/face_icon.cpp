#include "tools/icon/face_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "drawing/faces.h"
#include "drawing/title_picture.h"
#include "game_record/game.h"
#include "pc/machine.h"

namespace pimu {

namespace {

// Pupils straight ahead and a little up (0, 0 would ask for a random gaze).
constexpr i16 kGazeAtViewerX = 0;
constexpr i16 kGazeAtViewerY = -4;

}  // namespace

IconPicture RenderFaceIcon() {
  Machine machine{MachineOptions{}};
  Game game(machine);
  machine.SetScreenMode(12);
  const Screen& screen = machine.screen();
  DrawTitleFace(game, kTitleFaceX, kTitleFaceY);
  // The title page lets him look about at random; the icon has him blink once, as he does there,
  // and look at the viewer.
  DrawEyesShut(game, kTitleFaceX, kTitleFaceY);
  i16 gazeX = kGazeAtViewerX, gazeY = kGazeAtViewerY;
  DrawEyesOpen(game, kTitleFaceX, kTitleFaceY, gazeX, gazeY);

  // The square around everything drawn.
  int left = Screen::kWidth, right = -1, top = Screen::kHeight, bottom = -1;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (screen.ReadPixel(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right - left >= kFaceIconSize || bottom - top >= kFaceIconSize) {
    throw std::logic_error("the face no longer fits the icon's square");
  }
  const int x0 = (left + right + 1 - kFaceIconSize) / 2;
  const int y0 = (top + bottom + 1 - kFaceIconSize) / 2;

  // The face has no black of its own: every black pixel is the screen showing through (also
  // between the curls) and becomes transparent.
  IconPicture icon{kFaceIconSize, std::vector<std::uint32_t>(kFaceIconSize * kFaceIconSize), x0,
                   y0};
  for (int y = 0; y < kFaceIconSize; ++y) {
    for (int x = 0; x < kFaceIconSize; ++x) {
      int attribute = screen.ReadPixel(x0 + x, y0 + y);
      if (attribute > 0) {
        icon.argb[y * kFaceIconSize + x] = 0xFF000000u | screen.PaletteRgb(attribute);
      }
    }
  }
  return icon;
}

IconPicture ScaleIcon(const IconPicture& picture, int size) {
  IconPicture out;
  out.size = size;
  out.argb.assign(static_cast<std::size_t>(size) * size, 0);
  const double step = static_cast<double>(picture.size) / size;
  for (int ty = 0; ty < size; ++ty) {
    for (int tx = 0; tx < size; ++tx) {
      // Sums over the source area [tx * step, (tx + 1) * step) x [ty * step, (ty + 1) * step).
      double sum[4] = {0, 0, 0, 0}, area = 0;
      const double sx0 = tx * step, sx1 = sx0 + step, sy0 = ty * step, sy1 = sy0 + step;
      for (int sy = static_cast<int>(sy0); sy < sy1 && sy < picture.size; ++sy) {
        const double h = std::min<double>(sy + 1, sy1) - std::max<double>(sy, sy0);
        for (int sx = static_cast<int>(sx0); sx < sx1 && sx < picture.size; ++sx) {
          const double w = (std::min<double>(sx + 1, sx1) - std::max<double>(sx, sx0)) * h;
          const std::uint32_t p = picture.argb[static_cast<std::size_t>(sy) * picture.size + sx];
          const double alpha = (p >> 24) / 255.0;
          sum[0] += w * alpha;
          for (int c = 0; c < 3; ++c) sum[c + 1] += w * alpha * ((p >> (16 - 8 * c)) & 0xFF);
          area += w;
        }
      }
      std::uint32_t value = 0;
      if (sum[0] > 0) {
        value = static_cast<std::uint32_t>(sum[0] / area * 255 + 0.5) << 24;
        for (int c = 0; c < 3; ++c) {
          value |= static_cast<std::uint32_t>(std::min(255.0, sum[c + 1] / sum[0] + 0.5))
                   << (16 - 8 * c);
        }
      }
      out.argb[static_cast<std::size_t>(ty) * size + tx] = value;
    }
  }
  return out;
}

IconPicture MaskableIcon(const IconPicture& face, int size) {
  // Scaled so that the face's farthest pixel from the middle stays a little inside the circle.
  double reach = 0;
  const double middle = face.size / 2.0;
  for (int y = 0; y < face.size; ++y) {
    for (int x = 0; x < face.size; ++x) {
      if (face.argb[static_cast<std::size_t>(y) * face.size + x] >> 24 == 0) continue;
      reach = std::max(reach, std::hypot(x + 0.5 - middle, y + 0.5 - middle));
    }
  }
  constexpr double kMargin = 0.95;
  const double safeRadius = size * kMaskableSafeDiameter / 2 * kMargin;
  const int inner =
      std::min(size, static_cast<int>(reach > 0 ? face.size * safeRadius / reach : size));
  const IconPicture head = ScaleIcon(face, inner);
  IconPicture out;
  out.size = size;
  out.argb.assign(static_cast<std::size_t>(size) * size, 0xFF000000u);
  const int offset = (size - inner) / 2;
  for (int y = 0; y < inner; ++y) {
    for (int x = 0; x < inner; ++x) {
      const std::uint32_t p = head.argb[static_cast<std::size_t>(y) * inner + x];
      const std::uint32_t alpha = p >> 24;
      std::uint32_t blended = 0xFF000000u;
      // Over black: each channel weighted by the pixel's cover.
      for (int shift : {16, 8, 0}) {
        blended |= ((((p >> shift) & 0xFFu) * alpha + 127) / 255) << shift;
      }
      out.argb[static_cast<std::size_t>(y + offset) * size + x + offset] = blended;
    }
  }
  return out;
}

std::string IconSource(const IconPicture& picture) {
  std::string text =
      "// Pimu's face, written by tools/icon (pimu_make_icon) from the title page's drawing.\n"
      "constexpr int kWindowIconSize = " +
      std::to_string(picture.size) + ";\nconstexpr std::uint32_t kWindowIconPixels[] = {\n";
  char hex[16];
  for (std::size_t i = 0; i < picture.argb.size(); ++i) {
    std::snprintf(hex, sizeof hex, "0x%08X,", static_cast<unsigned>(picture.argb[i]));
    text += hex;
    text += (i + 1) % 8 == 0 ? "\n" : " ";
  }
  text += "};\n";
  return text;
}

}  // namespace pimu
