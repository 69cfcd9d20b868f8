// A part of the picture that flips between two states faster than the screen shows pictures is
// told from pictures that show something new: blinking eyes, a mouth that speaks, a third
// state, a new part of the picture.
#include "hosts/flip_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimu::testing {
namespace {

constexpr int kWidth = 40, kHeight = 30;
constexpr VirtualTime kMs = 1'000'000;
constexpr PixelRect kFrameBox{4, 5, 20, 6};

// A frame whose box holds one colour.
struct Picture {
  PixelRect part = kFrameBox;
  std::uint32_t colour = 0;
};

std::vector<std::uint32_t> Draw(const Picture& p) {
  std::vector<std::uint32_t> frame(kWidth * kHeight, 0);
  for (int y = p.part.y; y < p.part.y + p.part.h; ++y) {
    for (int x = p.part.x; x < p.part.x + p.part.w; ++x) frame[y * kWidth + x] = p.colour;
  }
  return frame;
}

struct Case {
  std::string what;
  std::vector<Picture> pictures;  // one change each
  VirtualTime apart;              // between two changes
  std::vector<bool> flipping;     // after each change
};

class FlipWatchCases : public ::testing::TestWithParam<Case> {};

TEST_P(FlipWatchCases, TellsFlipsFromNews) {
  const Case& c = GetParam();
  FlipWatch watch;
  ASSERT_EQ(c.pictures.size(), c.flipping.size());
  for (std::size_t i = 0; i < c.pictures.size(); ++i) {
    const Picture& p = c.pictures[i];
    EXPECT_EQ(watch.Changed(Draw(p), kWidth, p.part, static_cast<VirtualTime>(i) * c.apart),
              c.flipping[i])
        << "change " << i;
  }
}

constexpr std::uint32_t kWhite = 0xFFFFFF, kMagenta = 0xFF55FF, kYellow = 0xFFFF55;
const Picture kW{kFrameBox, kWhite}, kM{kFrameBox, kMagenta}, kY{kFrameBox, kYellow};
const Picture kElsewhere{PixelRect{2, 20, 10, 4}, kWhite};

INSTANTIATE_TEST_SUITE_P(
    Sequences, FlipWatchCases,
    ::testing::Values(
        // The name prompt: three quick flips back to the state before, then flipping.
        Case{"quick_two_state_flips",
             {kW, kM, kW, kM, kW, kM, kW},
             16 * kMs,
             {false, false, false, false, true, true, true}},
        // Eyes that close and open again, a blink a few times a second: never.
        Case{"blinking_eyes",
             {kW, kM, kW, kM, kW, kM, kW, kM},
             150 * kMs,
             {false, false, false, false, false, false, false, false}},
        // Three states in turn are news every time.
        Case{"three_states",
             {kW, kM, kY, kW, kM, kY, kW, kM, kY},
             16 * kMs,
             {false, false, false, false, false, false, false, false, false}},
        // Something new ends the flipping at once, and it must begin afresh.
        Case{"news_ends_it",
             {kW, kM, kW, kM, kW, kElsewhere, kM, kW},
             16 * kMs,
             {false, false, false, false, true, false, false, false}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.what; });

TEST(FlipWatch, OnceFlippingSlowerLooksKeepItUpButAPauseEndsIt) {
  FlipWatch watch;
  VirtualTime t = 0;
  const std::vector<Picture> flips{kW, kM, kW, kM, kW};
  for (const Picture& p : flips) {
    watch.Changed(Draw(p), kWidth, p.part, t);
    t += 16 * kMs;
  }
  ASSERT_TRUE(watch.Flipping());
  // A host that looks every 100 ms meanwhile still sees flips.
  t += 100 * kMs;
  EXPECT_TRUE(watch.Changed(Draw(kM), kWidth, kFrameBox, t));
  t += 100 * kMs;
  EXPECT_TRUE(watch.Changed(Draw(kW), kWidth, kFrameBox, t));
  // The part stood still for a second: its next change is news again.
  t += 1000 * kMs;
  EXPECT_FALSE(watch.Changed(Draw(kM), kWidth, kFrameBox, t));
}

TEST(FlipWatch, ALargePartIsNeverAFlip) {
  FlipWatch watch;
  constexpr int kBig = 640, kBigHeight = 480;
  std::vector<std::uint32_t> a(kBig * kBigHeight, kWhite), b(kBig * kBigHeight, kMagenta);
  const PixelRect all{0, 0, kBig, kBigHeight};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(watch.Changed(i % 2 ? b : a, kBig, all, i * 16 * kMs)) << i;
  }
}

}  // namespace
}  // namespace pimu::testing
