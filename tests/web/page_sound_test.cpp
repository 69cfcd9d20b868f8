// The page's sound over a visit: it begins with the first picture, sleeps in a long quiet
// without being handed anything, and wakes for Pimu's next line so that the line is heard whole,
// at its moment.
#include "hosts/page/page_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hosts/pace_clock.h"

namespace pimu {
namespace {

constexpr VirtualTime kMs = 1'000'000;
constexpr int kRate = 48000;

// A player that plays what it was handed at one sample a sample from the moment it was woken,
// and notes the wall time at which it plays each sample.
class FakePlayer final : public PagePlayer {
 public:
  int rate = kRate;
  std::int64_t wall = 0;                   // the wall clock now
  std::vector<float> samples;              // all that was handed over, in order
  std::vector<std::int64_t> playedAtWall;  // when each was played (-1: dropped in a sleep)
  int sleeps = 0, wakes = 0;
  bool asleep = false;

  int Rate() override { return rate; }
  int Block() override { return 128; }
  std::int64_t Pushed() override { return static_cast<std::int64_t>(samples.size()); }
  void Push(const std::vector<float>& more) override {
    EXPECT_FALSE(asleep) << "samples handed to a sleeping player";
    for (float v : more) {
      samples.push_back(v);
      // The queue never runs dry here: the game keeps ahead of what is heard.
      std::int64_t at = std::max(wall, nextFree_);
      playedAtWall.push_back(at);
      nextFree_ = at + kNanosPerSecond / kRate;
    }
  }
  std::optional<Report> Played() override {
    std::int64_t played = 0;
    while (played < Pushed() && playedAtWall[played] <= wall) ++played;
    return Report{played, wall};
  }
  void Sleep() override {
    ++sleeps;
    asleep = true;
    for (std::int64_t& at : playedAtWall) {
      if (at > wall) at = -1;
    }
    nextFree_ = 0;
  }
  void Wake() override {
    ++wakes;
    asleep = false;
  }

 private:
  std::int64_t nextFree_ = 0;
};

// The wall time at which the player played the first sample louder than a whisper at or after
// sample from; -1 when there is none.
std::int64_t FirstHeardFrom(const FakePlayer& player, std::size_t from) {
  for (std::size_t i = from; i < player.samples.size(); ++i) {
    if (std::fabs(player.samples[i]) > 0.01f) return player.playedAtWall[i];
  }
  return -1;
}

TEST(PageSoundTest, BeginsOnceThePageMaySoundAndSomethingWasShownOrHeard) {
  struct Case {
    const char* name;
    int rate;
    bool shown;
    bool sound;
    bool begins;
  };
  for (const Case& c : {Case{"before the first click", 0, true, true, false},
                        Case{"a black, silent start", kRate, false, false, false},
                        Case{"the first picture", kRate, true, false, true},
                        Case{"the first sound", kRate, false, true, true}}) {
    FakePlayer player;
    player.rate = c.rate;
    SoundTimeline timeline;
    if (c.sound) timeline.AddTone({100 * kMs, 300 * kMs, 440});
    PageSound sound(player);
    player.wall = 2000 * kMs;
    const AudioClock* clock = sound.Play(timeline, 2000 * kMs, player.wall, c.shown);
    EXPECT_EQ(clock != nullptr, c.begins) << c.name;
    player.wall += 500 * kMs;
    sound.Play(timeline, 2500 * kMs, player.wall, c.shown);
    // What the silent start ran through unpaced is never queued: only the half second since.
    EXPECT_EQ(player.samples.size(), c.begins ? 24000u : 0u) << c.name;
  }
}

TEST(PageSoundTest, SleepsInALongQuietAndWakesForTheNextLineWholeAndOnTime) {
  // Pimu says a line, waits six seconds for the answer, then says the next line.
  const ToneEvent lines[] = {{300 * kMs, 1300 * kMs, 440}, {7337 * kMs, 7800 * kMs, 660}};
  FakePlayer player;
  SoundTimeline timeline;
  PageSound sound(player);
  // The host loop's pacing: the game runs to where the sound heard (or, without it, the wall
  // clock) lets it, every 10 ms.
  PaceClock clock;
  const AudioClock* audio = nullptr;
  VirtualTime now = 0;
  std::size_t added = 0;
  std::size_t pushedAtSleep = 0;
  std::int64_t wallAtSleep = -1;
  const std::int64_t start = 1000 * kNanosPerSecond;
  for (player.wall = start; player.wall <= start + 12 * kNanosPerSecond; player.wall += 10 * kMs) {
    std::optional<VirtualTime> bySound;
    if (audio && audio->PlayingAt(player.wall))
      bySound = *audio->PlayingAt(player.wall) + audio->Lead();
    now = std::max(now, clock.Follow(now, player.wall, bySound));
    // The game writes each line when it begins it.
    while (added < std::size(lines) && lines[added].start <= now) timeline.AddTone(lines[added++]);
    const bool wasAsleep = sound.Asleep();
    audio = sound.Play(timeline, now, player.wall, true);
    if (!wasAsleep && sound.Asleep() && wallAtSleep < 0) {
      wallAtSleep = player.wall;
      pushedAtSleep = player.samples.size();
    }
  }
  // Asleep about two seconds after the first line was heard to its end, awake for the second,
  // and asleep again after it.
  ASSERT_EQ(player.sleeps, 2);
  EXPECT_NEAR(ToSeconds(wallAtSleep - FirstHeardFrom(player, 0)), 1.0 + 2.0, 0.1);
  EXPECT_TRUE(sound.Asleep());
  // The second line comes as far after the first as in the game, as if the player had never
  // slept, and whole.
  ASSERT_GT(player.samples.size(), pushedAtSleep);
  EXPECT_NEAR(ToSeconds(FirstHeardFrom(player, pushedAtSleep) - FirstHeardFrom(player, 0)),
              ToSeconds(lines[1].start - lines[0].start), 1e-3);
  std::size_t loud = 0;
  for (std::size_t i = pushedAtSleep; i < player.samples.size(); ++i) {
    if (std::fabs(player.samples[i]) > 0.01f) ++loud;
  }
  EXPECT_GT(loud, static_cast<std::size_t>(0.4 * kRate)) << "the line was cut";
}

}  // namespace
}  // namespace pimu
