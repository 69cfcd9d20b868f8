// The sound as the audio thread pulls it: the copy of the timeline, the fill that never runs
// ahead of the game, and the clock that paces the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "hosts/audio_render.h"
#include "hosts/pace_clock.h"
#include "hosts/paced_audio.h"
#include "hosts/quiet_sound.h"
#include "hosts/timeline_mirror.h"
#include "pc/sound.h"

namespace pimu {
namespace {

// Follows sound from the game's SoundTimeline to the samples a device would get and on to the time
// the game may reach. A TimelineMirror copies the timeline up to a limit, and PacedAudio renders
// up to a limit of its own and tells which moment is being heard. FirstSoundFrom and SwitchAudio
// decide when the device can close and where it must open again. PaceClock turns wall time, or the
// moment heard, into the game time allowed. Every time is passed in by hand, so the results are
// exact and need no device.
constexpr VirtualTime kMs = 1'000'000;
constexpr int kRate = AudioRenderer::kRate;

// Background music, then a speech chunk that holds interrupts (cutting the note that sounds and
// putting back the rest afterwards), a port write, and a tone in the foreground.
struct GameSound {
  Sound sound;
  std::vector<std::uint8_t> bits = std::vector<std::uint8_t>(600, 0x5A);

  // Plays up to time t and answers the time reached.
  VirtualTime PlayUpTo(VirtualTime t) {
    // Each step runs once and stamps its events with fixed times, not with t. In rounds of 16 ms
    // the speech is written at t = 208 ms but still cuts the music at 200 ms, after the previous
    // limit of 192 ms.
    if (t >= 0 && step == 0) {
      sound.PlayMusic(0, "MB T120 L8 O3 C D E F G A B");
      step = 1;
    }
    if (t >= 200 * kMs && step == 1) {
      sound.HoldInterrupts(200 * kMs);
      // 600 bytes at 20,000 ns a bit last 96 ms, so the chunk is over before the interrupts are
      // released at 300 ms.
      sound.PlayBits(200 * kMs, bits.data(), bits.size(), 20'000);
      sound.ReleaseInterrupts(300 * kMs);
      step = 2;
    }
    if (t >= 400 * kMs && step == 2) {
      sound.WriteSpeakerPort(400 * kMs, 0x32);
      // Written together with the first one once t reaches 400 ms, so this event lies ahead of the
      // game's time and the mirror has to leave it for a later round.
      sound.WriteSpeakerPort(410 * kMs, 0x30);
      step = 3;
    }
    return t;
  }
  int step = 0;
};

std::vector<ToneEvent> TonesOf(const SoundTimeline& t) {
  return t.Tones();
}

TEST(TimelineMirror, CopyTakenOverRoundByRoundEqualsTheGamesTimeline) {
  // How often the copy is taken must not change it, so the same piece is played with short and
  // long rounds, each with a fresh game and mirror.
  for (VirtualTime round : {1 * kMs, 16 * kMs, 50 * kMs}) {
    GameSound game;
    TimelineMirror mirror;
    for (VirtualTime t = 0; t <= 2000 * kMs; t += round) {
      game.PlayUpTo(t);
      mirror.Sync(game.sound.Timeline(), t);
    }
    const SoundTimeline& source = game.sound.Timeline();
    std::vector<ToneEvent> want = TonesOf(source), got = TonesOf(mirror.Copy());
    ASSERT_EQ(got.size(), want.size()) << "round " << round;
    for (std::size_t i = 0; i < want.size(); ++i) {
      // The speech cuts a note that may already have been copied, so the ends must agree as well
      // as the starts.
      EXPECT_EQ(got[i].start, want[i].start) << i;
      EXPECT_EQ(got[i].end, want[i].end) << i;
      EXPECT_EQ(got[i].hertz, want[i].hertz) << i;
    }
    EXPECT_EQ(mirror.Copy().Streams().size(), source.Streams().size());
    // Rendering also compares the port's level changes and the bits of the speech, which the
    // checks above do not look at.
    EXPECT_EQ(RenderAll(mirror.Copy(), 2000 * kMs), RenderAll(source, 2000 * kMs))
        << "round " << round;
  }
}

TEST(TimelineMirror, ToneCutRightAtTheLastLimitIsCutInTheCopy) {
  SoundTimeline source;
  source.AddTone({0, 500 * kMs, 440});
  TimelineMirror mirror;
  mirror.Sync(source, 200 * kMs);
  // The cut falls exactly on the limit of the first round. The tone was taken over then, so the
  // next Sync must go back to it and not only look for new tones.
  source.CutTonesAt(200 * kMs);
  mirror.Sync(source, 300 * kMs);
  ASSERT_EQ(mirror.Copy().Tones().size(), 1u);
  EXPECT_EQ(mirror.Copy().Tones()[0].end, 200 * kMs);
}

TEST(TimelineMirror, NothingAtOrAfterTheLimitIsTakenOver) {
  SoundTimeline source;
  source.AddTone({100 * kMs, 200 * kMs, 440});
  TimelineMirror mirror;
  // The limit itself is excluded: a tone starting at 100 ms stays out at a limit of 100 ms and
  // comes in at 101 ms.
  mirror.Sync(source, 100 * kMs);
  EXPECT_TRUE(mirror.Copy().Tones().empty());
  mirror.Sync(source, 101 * kMs);
  EXPECT_EQ(mirror.Copy().Tones().size(), 1u);
}

class PacedAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    timeline.AddTone({10 * kMs, 100 * kMs, 440});
    timeline.AddTone({150 * kMs, 300 * kMs, 660});
    // The reference for the fills: 400 ms at 48,000 samples a second, with silence before, between
    // and after the two tones.
    whole = RenderAll(timeline, 400 * kMs);
  }
  std::vector<float> Fill(PacedAudio& audio, std::size_t frames, std::int64_t wall = 0) {
    std::vector<float> out(frames);
    audio.Fill(timeline, out.data(), frames, wall);
    return out;
  }
  SoundTimeline timeline;
  std::vector<float> whole;
};

TEST_F(PacedAudioTest, FillsAheadOfNothingGiveTheRenderingSampleForSample) {
  PacedAudio audio(kRate, 1024);
  audio.SetLimit(400 * kMs);
  std::vector<float> got;
  // Only whole fills are compared: 18 of them make 18,432 of the 19,200 samples, and the last 768
  // are left out.
  while (got.size() + 1024 <= whole.size()) {
    std::vector<float> part = Fill(audio, 1024);
    got.insert(got.end(), part.begin(), part.end());
  }
  EXPECT_EQ(got, std::vector<float>(whole.begin(), whole.begin() + got.size()));
}

TEST_F(PacedAudioTest, StopsAtTheLimitFadesOutAndGoesOnWhereItStopped) {
  PacedAudio audio(kRate, 1024);
  const std::size_t ready = 50 * kRate / 1000;  // 2,400 samples up to 50 ms
  audio.SetLimit(50 * kMs);
  // The limit falls inside the third fill, after 352 of its samples; the other 672 have to fade.
  std::vector<float> a = Fill(audio, 1024), b = Fill(audio, 1024), c = Fill(audio, 1024);
  std::vector<float> got = a;
  got.insert(got.end(), b.begin(), b.end());
  got.insert(got.end(), c.begin(), c.end());
  for (std::size_t i = 0; i < ready; ++i) ASSERT_EQ(got[i], whole[i]) << i;
  // A fade that began at silence would prove nothing, so the last ready sample must be audible.
  ASSERT_NE(whole[ready - 1], 0.0f);
  for (std::size_t i = ready; i < got.size(); ++i) {
    ASSERT_LE(std::fabs(got[i]), std::fabs(got[i - 1])) << i;  // fades, never jumps
  }
  EXPECT_LT(std::fabs(got.back()), 1e-6f);

  audio.SetLimit(400 * kMs);
  std::vector<float> resumed = Fill(audio, 1024);
  const std::size_t ramp = static_cast<std::size_t>(PacedAudio::kRampSeconds * kRate);
  // The sound resumes at sample 2,400, where it stopped, so the wait drops nothing. A linear ramp
  // from zero avoids a click.
  EXPECT_EQ(resumed[0], 0.0f);
  for (std::size_t i = 0; i < resumed.size(); ++i) {
    float want = whole[ready + i] * (i < ramp ? static_cast<float>(i) / ramp : 1.0f);
    ASSERT_FLOAT_EQ(resumed[i], want) << i;
  }
}

TEST_F(PacedAudioTest, PlayingPositionFollowsTheWallClockWithinTheLastFill) {
  PacedAudio audio(kRate, 1024);
  EXPECT_FALSE(audio.PlayingAt(0).has_value());
  audio.SetLimit(400 * kMs);
  const std::int64_t wall = 5'000'000'000;
  Fill(audio, 1024, wall);
  // 1,024 samples last about 21.3 ms. The position runs with the wall clock from the start of the
  // fill and is held at this end until another fill comes.
  VirtualTime fillEnd = 1024 * kNanosPerSecond / kRate;
  EXPECT_EQ(audio.PlayingAt(wall), 0);
  EXPECT_EQ(audio.PlayingAt(wall + 5 * kMs), 5 * kMs);
  EXPECT_EQ(audio.PlayingAt(wall + 100 * kMs), fillEnd);
  // Without a fill for longer than kStale there is no position at all, and the caller must pace by
  // the wall clock.
  EXPECT_FALSE(audio.PlayingAt(wall + PacedAudio::kStale + 1).has_value());
  EXPECT_EQ(audio.Lead(), fillEnd + PacedAudio::kMargin);
}

TEST_F(PacedAudioTest, PositionWaitsWhileTheGameIsBehind) {
  PacedAudio audio(kRate, 1024);
  audio.SetLimit(10 * kMs);
  Fill(audio, 1024, 0);
  Fill(audio, 1024, 30 * kMs);
  // Only 480 samples were ready and the second fill added none, so the position stays at the limit
  // instead of counting the silence as played.
  EXPECT_EQ(audio.PlayingAt(40 * kMs), 10 * kMs);
}

TEST_F(PacedAudioTest, StartedLateItPlaysFromItsStartUpToTheLimit) {
  const VirtualTime start = 150 * kMs;
  PacedAudio audio(kRate, 1024, start);
  EXPECT_EQ(audio.KeepFrom(), start);
  audio.SetLimit(start + 10 * kMs);  // 480 samples ready
  std::vector<float> got = Fill(audio, 1024, 0);
  // The reference renderer starts at the same moment, so both begin in the same state.
  AudioRenderer there(kRate, start);
  std::vector<float> want(480);
  there.Render(timeline, want.data(), want.size());
  ASSERT_NE(want[479], 0.0f);
  for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << i;
  // The rest was not ready: it fades instead of playing on.
  for (std::size_t i = 481; i < got.size(); ++i) {
    ASSERT_LE(std::fabs(got[i]), std::fabs(got[i - 1])) << i;
  }
  EXPECT_EQ(audio.PlayingAt(5 * kMs), start + 5 * kMs);
}

// The stretch includes `from` but not `to`: a tone starting at 100 ms is not found in a stretch
// ending there.
struct QuietCase {
  const char* what;
  VirtualTime from, to;
  std::optional<VirtualTime> first;
};

TEST(FirstSoundFrom, FindsWhereTheNextSoundBeginsOrThatAllIsQuiet) {
  SoundTimeline timeline;
  timeline.AddTone({100 * kMs, 200 * kMs, 440});
  // 1,000 bits of 20,000 ns each last 20 ms, so the stream covers 500 to 520 ms. Its bytes are all
  // zero and it still counts as sound.
  timeline.AddStream({500 * kMs, 20'000, 1000, std::make_shared<std::vector<std::uint8_t>>(125)});
  timeline.AddLevel({900 * kMs, true});
  const QuietCase cases[] = {
      {"before the tone", 0, 1000 * kMs, 100 * kMs},
      {"the tone under way counts from the start of the stretch", 150 * kMs, 1000 * kMs, 150 * kMs},
      {"the stretch ends before the tone", 0, 100 * kMs, std::nullopt},
      {"after the tone, the stream", 200 * kMs, 1000 * kMs, 500 * kMs},
      {"after the stream, the line changing", 520 * kMs, 1000 * kMs, 900 * kMs},
      {"the line resting high afterwards is quiet", 901 * kMs, 5000 * kMs, std::nullopt},
      {"an empty stretch", 300 * kMs, 300 * kMs, std::nullopt},
  };
  for (const QuietCase& c : cases) {
    EXPECT_EQ(FirstSoundFrom(timeline, c.from, c.to), c.first) << c.what;
  }
}

struct SwitchCase {
  const char* what;
  bool open;
  std::optional<VirtualTime> playing;
  VirtualTime quietFrom, now;
  AudioSwitch::Kind kind;
  VirtualTime at;
};

TEST(SwitchAudio, ClosesAfterAQuietWhileAndOpensWhereTheNextSoundBegins) {
  // A note, pruned from the copy once played, a long quiet, then a speech chunk of 3 s written
  // in one go.
  SoundTimeline timeline;
  timeline.AddTone({0, 1000 * kMs, 440});
  timeline.AddStream(
      {8000 * kMs, 30'000, 100'000, std::make_shared<std::vector<std::uint8_t>>(12'500)});
  // The note is gone from the timeline after this, so SwitchAudio has to be told its end
  // separately.
  timeline.PruneBefore(1500 * kMs);
  const VirtualTime noteEnd = 1000 * kMs;
  using K = AudioSwitch::Kind;
  // The quiet is measured at the position heard, not at `now`: with the same `now`, one
  // millisecond short of q stays open and exactly q closes.
  const VirtualTime q = kQuietBeforeClosing;
  const SwitchCase cases[] = {
      {"the device has not played yet", true, std::nullopt, 0, 100 * kMs, K::Stay, 0},
      {"the note was heard lately", true, noteEnd + q - kMs, 0, 3100 * kMs, K::Stay, 0},
      {"quiet long enough", true, noteEnd + q, 0, 3100 * kMs, K::Close, noteEnd + q},
      {"closed, still quiet", false, std::nullopt, 3000 * kMs, 7900 * kMs, K::Stay, 0},
      {"closed, the speech written in one go opens at its start", false, std::nullopt, 3000 * kMs,
       11'000 * kMs, K::Open, 8000 * kMs},
  };
  for (const SwitchCase& c : cases) {
    AudioSwitch got = SwitchAudio(timeline, noteEnd, c.open, c.playing, c.quietFrom, c.now);
    EXPECT_EQ(got.kind, c.kind) << c.what;
    // `at` has a meaning only for closing and opening.
    if (c.kind != K::Stay) {
      EXPECT_EQ(got.at, c.at) << c.what;
    }
  }
}

TEST(TimelineMirror, RemembersWhereTheLastSoundEndsAfterPruning) {
  GameSound game;
  TimelineMirror mirror;
  for (VirtualTime t = 0; t <= 2000 * kMs; t += 16 * kMs) {
    game.PlayUpTo(t);
    mirror.Sync(game.sound.Timeline(), t);
  }
  VirtualTime last = 410 * kMs;  // the port write that lets the line go low again
  for (const ToneEvent& tone : game.sound.Timeline().Tones()) last = std::max(last, tone.end);
  ASSERT_GT(last, 410 * kMs);  // the music put back after the speech plays on
  EXPECT_EQ(mirror.LastSoundEnd(), last);
  // Pruning empties the copy, but the end of the last sound must outlive it, since the quiet is
  // counted from there.
  mirror.PruneBefore(2000 * kMs);
  EXPECT_TRUE(mirror.Copy().Tones().empty());
  EXPECT_EQ(mirror.LastSoundEnd(), last);
}

TEST(PaceClock, FollowsTheWallClockAndStartsAfreshAfterAStall) {
  PaceClock clock;
  EXPECT_TRUE(clock.Resync(7 * kMs, 1000 * kMs));  // the first call anchors
  EXPECT_EQ(clock.Allowed(1010 * kMs), 17 * kMs);
  // Behind by less than a stall: the game catches up at its own speed.
  EXPECT_FALSE(clock.Resync(7 * kMs, 1000 * kMs + PaceClock::kStall));
  // The first anchor still holds: 7 ms plus the 100 ms of wall time since then.
  EXPECT_EQ(clock.Allowed(1100 * kMs), 107 * kMs);
  // Behind by more: the lost time is given up.
  EXPECT_TRUE(clock.Resync(20 * kMs, 2000 * kMs));
  EXPECT_EQ(clock.Allowed(2005 * kMs), 25 * kMs);
}

// The sound leads while it plays; when it stops, the wall clock carries on from where it led.
TEST(PaceClock, FollowsTheSoundWhileThereIsOne) {
  PaceClock clock;
  EXPECT_EQ(clock.Follow(0, 1000 * kMs, std::nullopt), 0);
  EXPECT_EQ(clock.Follow(10 * kMs, 1010 * kMs, 60 * kMs), 60 * kMs);
  // The sound moved the anchor to 60 ms at wall time 1010 ms, so 10 ms later the answer is 70 ms;
  // the first anchor would have given 20 ms.
  EXPECT_EQ(clock.Follow(60 * kMs, 1020 * kMs, std::nullopt), 70 * kMs);
}

}  // namespace
}  // namespace pimu
