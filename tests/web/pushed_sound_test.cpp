// The page's sound: every sample rendered once, in order, and the playing position the game
// paces itself by.
#include "hosts/page/pushed_sound.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pimu {
namespace {

constexpr VirtualTime kMs = 1'000'000;

TEST(PushedSoundTest, RenderingInUnevenStepsGivesTheSameSamplesAsAtOnce) {
  SoundTimeline timeline;
  timeline.AddTone({10 * kMs, 400 * kMs, 440});
  std::vector<float> whole = RenderAll(timeline, 500 * kMs, 48000);

  PushedSound sound(48000, 128, 0);
  std::vector<float> pieces, part;
  for (VirtualTime t : {1, 7, 7, 33, 120, 121, 333, 500}) {
    sound.RenderUpTo(timeline, t * kMs + 123, part);
    pieces.insert(pieces.end(), part.begin(), part.end());
  }
  ASSERT_EQ(pieces.size(), 24000u);
  ASSERT_GE(whole.size(), pieces.size());
  double energy = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_FLOAT_EQ(pieces[i], whole[i]) << i;
    energy += pieces[i] * pieces[i];
  }
  EXPECT_GT(energy, 100);
}

TEST(PushedSoundTest, ThePlayingPositionFollowsThePlayersReports) {
  SoundTimeline timeline;
  PushedSound sound(48000, 128, 2000 * kMs);
  std::vector<float> part;
  EXPECT_FALSE(sound.PlayingAt(0));
  sound.RenderUpTo(timeline, 2100 * kMs, part);
  ASSERT_EQ(part.size(), 4800u);

  const std::int64_t wall = 50'000 * kMs;
  sound.Played(2400, wall);
  EXPECT_EQ(sound.PlayingAt(wall), 2050 * kMs);
  // Between reports it goes on with the wall clock, but never past what it was given.
  EXPECT_EQ(sound.PlayingAt(wall + 20 * kMs), 2070 * kMs);
  EXPECT_EQ(sound.PlayingAt(wall + 200 * kMs), 2100 * kMs);
  // While the player still plays what a run before this one handed over, this one waits.
  sound.Played(-500, wall);
  EXPECT_EQ(sound.PlayingAt(wall), 2000 * kMs);
  sound.Played(2400, wall);
  // A player that has not reported for long has stopped.
  EXPECT_FALSE(sound.PlayingAt(wall + PushedSound::kStale + 1));
  // The game stays ahead by one block and the margin.
  EXPECT_EQ(sound.Lead(), 128 * kNanosPerSecond / 48000 + PushedSound::kMargin);
}

TEST(PushedSoundTest, NothingIsRenderedTwiceOrBeforeTheStart) {
  SoundTimeline timeline;
  PushedSound sound(44100, 128, 1000 * kMs);
  std::vector<float> part;
  sound.RenderUpTo(timeline, 500 * kMs, part);
  EXPECT_TRUE(part.empty());
  sound.RenderUpTo(timeline, 2000 * kMs, part);
  EXPECT_EQ(part.size(), 44100u);
  sound.RenderUpTo(timeline, 2000 * kMs, part);
  EXPECT_TRUE(part.empty());
  sound.RenderUpTo(timeline, 1500 * kMs, part);
  EXPECT_TRUE(part.empty());
}

}  // namespace
}  // namespace pimu
