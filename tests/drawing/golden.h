#pragma once
// Golden pictures: a rendered region is compared with tests/golden/NAME.png, leaving out boxes
// whose content is drawn at random. A picture that differs is written to a fresh folder of its
// own under the system's temporary folder ("pimu-shots-..."), named in the failure, to be looked
// at. PIMU_UPDATE_GOLDEN=1 replaces the golden pictures instead of comparing (on purpose only).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/png/png_image.h"
#include "pc/screen.h"
#include "tests/drawing/drawing_fixture.h"
#include "tests/support/golden_update.h"
#include "tests/support/temp_folder.h"

namespace pimu::testing {

// A part of the presented picture, 0xRRGGBB.
inline PngPicture Capture(const Screen& s, const Box& area) {
  std::vector<std::uint32_t> all;
  s.Render(all);
  PngPicture p;
  p.width = area.x2 - area.x1 + 1;
  p.height = area.y2 - area.y1 + 1;
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) p.rgb.push_back(all[y * s.PresentedWidth() + x]);
  }
  return p;
}

// Pictures side by side, tops aligned, on grey.
inline PngPicture SideBySide(const std::vector<PngPicture>& parts) {
  PngPicture out;
  for (const PngPicture& p : parts) {
    out.width += p.width;
    out.height = std::max(out.height, p.height);
  }
  out.rgb.assign(static_cast<std::size_t>(out.width) * out.height, 0x808080);
  int left = 0;
  for (const PngPicture& p : parts) {
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) out.rgb[y * out.width + left + x] = p.rgb[y * p.width + x];
    }
    left += p.width;
  }
  return out;
}

// ignore: boxes in the picture's own coordinates left out of the comparison.
inline ::testing::AssertionResult MatchesGolden(const PngPicture& actual, const std::string& name,
                                                const std::vector<Box>& ignore) {
  const std::filesystem::path golden =
      std::filesystem::path(PIMU_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
  if (testing::UpdatingGolden()) {
    WritePng(golden, actual.width, actual.height, actual.rgb);
    return ::testing::AssertionSuccess() << "golden picture replaced";
  }
  // The picture as drawn, kept for looking at when it is not the golden one.
  auto kept = [&] {
    std::filesystem::path file = FreshTempFolder("pimu-shots-") / (name + ".png");
    WritePng(file, actual.width, actual.height, actual.rgb);
    return file;
  };
  if (!std::filesystem::exists(golden)) {
    return ::testing::AssertionFailure()
           << "no golden picture " << golden << " (drawn: " << kept() << ")";
  }
  const PngPicture expected = ReadPng(golden);
  if (expected.width != actual.width || expected.height != actual.height) {
    return ::testing::AssertionFailure()
           << name << ": size " << actual.width << "x" << actual.height << ", golden "
           << expected.width << "x" << expected.height << " (drawn: " << kept() << ")";
  }
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      bool ignored = false;
      for (const Box& b : ignore) ignored = ignored || b.Contains(x, y);
      if (ignored || actual.rgb[y * actual.width + x] == expected.rgb[y * actual.width + x]) {
        continue;
      }
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << ": " << differing << " pixels differ, the first at " << firstX << "," << firstY
         << " (drawn: " << kept() << ")";
}

}  // namespace pimu::testing
