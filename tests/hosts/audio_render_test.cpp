#include "hosts/audio_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "hosts/speaker_cone.h"
#include "pc/sound_timeline.h"

namespace pimu {
namespace {

constexpr VirtualTime kMs = 1'000'000;
constexpr int kRate = AudioRenderer::kRate;
constexpr VirtualTime kBit44k = kNanosPerSecond / 44'100;

std::size_t SampleAt(VirtualTime t) {
  return static_cast<std::size_t>(t * kRate / kNanosPerSecond);
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

double Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, double(std::fabs(s[i])));
  return peak;
}

// A stream whose bit i is bit(i).
template <typename BitFn>
BitStreamEvent Stream(VirtualTime start, VirtualTime period, std::size_t bits, BitFn bit) {
  auto bytes = std::make_shared<std::vector<std::uint8_t>>((bits + 7) / 8, 0);
  for (std::size_t i = 0; i < bits; ++i) {
    if (bit(i)) (*bytes)[i / 8] |= static_cast<std::uint8_t>(1 << (i % 8));
  }
  return {start, period, bits, bytes};
}

// A partial step takes its factors from the cone's tables, a prepared one from the exponential:
// both must move the cone alike, at every length (below, at and beyond the tables' edges).
TEST(SpeakerCone, StepsOfAnyLengthMoveTheConeAsPreparedStepsDo) {
  const VirtualTime lengths[] = {1, 255, 256, 257, 7'919, 20'833, 22'675, 65'535, 65'536, 100'003};
  for (VirtualTime dt : lengths) {
    SpeakerCone prepared, tabled;
    prepared.Prepare(dt);
    // A level that changes every 50 us, over a millisecond.
    double loudest = 0;
    for (VirtualTime t = 0; t < 1'000'000; t += dt) {
      double level = t / 50'000 % 2 == 0 ? 1.0 : 0.0;
      prepared.Step(level, dt);
      tabled.Step(level, dt);
      ASSERT_NEAR(tabled.Output(), prepared.Output(), 1e-9) << "steps of " << dt << " ns";
      loudest = std::max(loudest, std::abs(prepared.Output()));
    }
    ASSERT_GT(loudest, 0.5) << "the cone moved at " << dt << " ns";
  }
}

// A stretch driven by its changes of level must move the cone as steps over its parts do: edges
// near either end, several in one stretch, a change by 0, stretches beyond the tables.
TEST(SpeakerCone, AStretchDrivenByItsChangesMovesTheConeAsStepsOverItsParts) {
  struct Part {
    double level;
    VirtualTime length;
  };
  const std::vector<std::vector<Part>> stretches = {
      {{1, 20'833}},
      {{0, 1}, {1, 20'832}},
      {{1, 20'833}, {0, 1}},
      {{1, 7'000}, {0, 5'000}, {1, 8'834}},
      {{1, 3'000}, {1, 3'000}, {0, 14'000}},
      {{0, 40'000}, {1, 60'000}},
      {{1, 70'000}, {0, 30'000}},
  };
  for (std::size_t n = 0; n < stretches.size(); ++n) {
    SpeakerCone stepped, driven;
    stepped.Prepare(20'833);
    driven.Prepare(20'833);
    // From a moving cone, so that the decay over the stretch shows too.
    for (SpeakerCone* cone : {&stepped, &driven}) {
      cone->Step(1, 30'000);
      cone->Step(0, 10'000);
    }
    VirtualTime length = 0;
    for (const Part& part : stretches[n]) length += part.length;
    driven.Decay(length);
    double level = 0;
    VirtualTime beforeEnd = length;
    for (const Part& part : stretches[n]) {
      stepped.Step(part.level, part.length);
      driven.Drive(part.level - level, beforeEnd);
      level = part.level;
      beforeEnd -= part.length;
    }
    EXPECT_NEAR(driven.Output(), stepped.Output(), 1e-9) << "stretch " << n;
  }
}

TEST(AudioRender, NothingRecordedIsExactSilence) {
  SoundTimeline timeline;
  std::vector<float> samples = RenderAll(timeline, 100 * kMs);
  ASSERT_EQ(samples.size(), 4800u);
  EXPECT_EQ(Peak(samples, 0, samples.size()), 0.0);
}

TEST(AudioRender, ToneSoundsAtItsPitch) {
  for (double hertz : {1000.0, 261.63, 3520.0}) {
    SoundTimeline timeline;
    timeline.AddTone({0, 500 * kMs, hertz});
    std::vector<float> samples = RenderAll(timeline, 600 * kMs);
    // Rising zero crossings over 0.4 s in the middle of the tone.
    std::size_t from = SampleAt(50 * kMs), to = SampleAt(450 * kMs);
    int rising = 0;
    for (std::size_t i = from + 1; i < to; ++i) rising += samples[i - 1] < 0 && samples[i] >= 0;
    EXPECT_NEAR(rising, hertz * 0.4, 1.5) << hertz;
    EXPECT_GT(Rms(samples, from, to), 0.18) << hertz;
    EXPECT_LT(Peak(samples, 0, samples.size()), 0.708) << hertz;
    EXPECT_EQ(Peak(samples, SampleAt(510 * kMs), samples.size()), 0.0) << hertz;
  }
}

TEST(AudioRender, NotesRampUpAndDownInsteadOfClicking) {
  SoundTimeline timeline;
  timeline.AddTone({100 * kMs, 200 * kMs, 1000});
  std::vector<float> samples = RenderAll(timeline, 300 * kMs);
  std::size_t start = SampleAt(100 * kMs), end = SampleAt(200 * kMs);
  // The first half millisecond stays far below full level; it is reached after the ramp.
  double onset = Peak(samples, start, start + 24);
  double full = Peak(samples, start + 200, end - 200);
  EXPECT_LT(onset, 0.25 * full);
  EXPECT_LT(Peak(samples, end - 24, end + 24), 0.25 * full);
  // Sample to sample the sound never jumps by more than a smooth wave at full level does.
  double steepest = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    steepest = std::max(steepest, double(std::fabs(samples[i] - samples[i - 1])));
  }
  EXPECT_LT(steepest, 1.2 * full);
}

TEST(AudioRender, TonesAboveHearingStaySilent) {
  SoundTimeline timeline;
  timeline.AddTone({0, 100 * kMs, 32767});
  EXPECT_EQ(Peak(RenderAll(timeline, 100 * kMs), 0, 4800), 0.0);
}

TEST(AudioRender, ModulatorIdleToneAtTheBitRateIsNearSilent) {
  SoundTimeline timeline;
  std::size_t bits = 44'100 / 2;
  timeline.AddStream(Stream(0, kBit44k, bits, [](std::size_t i) { return i % 2 == 1; }));
  std::vector<float> samples = RenderAll(timeline, 500 * kMs);
  // After the first few milliseconds (the line leaving rest) only a faint hiss is left.
  EXPECT_LT(Rms(samples, SampleAt(50 * kMs), SampleAt(480 * kMs)), 0.01);
}

TEST(AudioRender, AudibleSquareInTheBitsIsHeard) {
  SoundTimeline timeline;
  // 1 kHz: 22 bits high, 22 low at 44.1 kbit.
  timeline.AddStream(Stream(0, kBit44k, 22'050, [](std::size_t i) { return (i / 22) % 2 == 0; }));
  std::vector<float> samples = RenderAll(timeline, 500 * kMs);
  EXPECT_GT(Rms(samples, SampleAt(50 * kMs), SampleAt(450 * kMs)), 0.2);
}

TEST(AudioRender, DcIsBlockedWhileTheLineStaysHighAndAfterwards) {
  SoundTimeline timeline;
  std::size_t bits = 44'100 / 2;
  timeline.AddStream(Stream(0, kBit44k, bits, [](std::size_t) { return true; }));
  VirtualTime end = static_cast<VirtualTime>(bits) * kBit44k;
  timeline.AddLevel({end, false});
  std::vector<float> samples = RenderAll(timeline, end + 500 * kMs);
  EXPECT_GT(Peak(samples, 0, SampleAt(10 * kMs)), 0.3);  // the step itself is heard
  EXPECT_LT(Peak(samples, SampleAt(end - 100 * kMs), SampleAt(end)), 0.01);
  EXPECT_LT(Peak(samples, SampleAt(end + 300 * kMs), samples.size()), 0.01);
}

TEST(AudioRender, LineHeldHighThroughThePortIsBlockedToo) {
  SoundTimeline timeline;
  timeline.AddLevel({10 * kMs, true});
  std::vector<float> samples = RenderAll(timeline, 500 * kMs);
  EXPECT_GT(Peak(samples, 0, SampleAt(50 * kMs)), 0.3);
  EXPECT_LT(Peak(samples, SampleAt(300 * kMs), samples.size()), 0.01);
}

TEST(AudioRender, StartedLongAfterTheLineWentHighItStaysQuietAndHearsTheNextChange) {
  SoundTimeline timeline;
  timeline.AddLevel({10 * kMs, true});
  timeline.AddLevel({3000 * kMs, false});
  AudioRenderer late(kRate, 2000 * kMs);
  std::vector<float> samples(SampleAt(1500 * kMs));
  late.Render(timeline, samples.data(), samples.size());
  EXPECT_LT(Peak(samples, 0, SampleAt(1000 * kMs)), 1e-6);
  EXPECT_GT(Peak(samples, SampleAt(1000 * kMs), SampleAt(1050 * kMs)), 0.3);
}

TEST(AudioRender, NoisyBitsKeepHeadroom) {
  SoundTimeline timeline;
  std::mt19937 random(7);
  // Long runs of equal bits are the loudest case for the cone.
  std::vector<bool> bits(44'100);
  bool level = false;
  for (auto&& b : bits) {
    if (random() % 40 == 0) level = !level;
    b = level;
  }
  timeline.AddStream(Stream(0, kBit44k, bits.size(), [&](std::size_t i) { return bits[i]; }));
  std::vector<float> samples = RenderAll(timeline, kNanosPerSecond);
  // A full swing of the line, through the cone's overshoot and the DC block, stays below full
  // scale: no bit pattern is clipped.
  EXPECT_LT(Peak(samples, 0, samples.size()), 0.99);
}

TEST(AudioRender, RenderingInSmallPiecesGivesTheSameSound) {
  SoundTimeline timeline;
  timeline.AddTone({3 * kMs, 120 * kMs, 440});
  timeline.AddStream(
      Stream(130 * kMs, 30'000, 4000, [](std::size_t i) { return (i * 7) % 5 < 2; }));
  timeline.AddLevel({130 * kMs + 4000 * 30'000, false});
  timeline.AddTone({300 * kMs, 350 * kMs, 880});
  std::vector<float> whole = RenderAll(timeline, 400 * kMs);
  AudioRenderer renderer;
  std::vector<float> pieces(whole.size());
  for (std::size_t at = 0; at < pieces.size(); at += 137) {
    renderer.Render(timeline, pieces.data() + at, std::min<std::size_t>(137, pieces.size() - at));
  }
  ASSERT_EQ(renderer.Position(), 400 * kMs);
  for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_FLOAT_EQ(pieces[i], whole[i]) << i;
}

TEST(AudioRender, PlayedEventsCanBeDroppedWhileRendering) {
  SoundTimeline timeline;
  timeline.AddTone({0, 50 * kMs, 440});
  timeline.AddLevel({60 * kMs, true});
  timeline.AddTone({100 * kMs, 150 * kMs, 660});
  std::vector<float> kept = RenderAll(timeline, 200 * kMs);
  AudioRenderer renderer;
  std::vector<float> pruned(kept.size());
  for (std::size_t at = 0; at < pruned.size(); at += 480) {
    renderer.Render(timeline, pruned.data() + at, 480);
    timeline.PruneBefore(renderer.KeepFrom());
  }
  EXPECT_EQ(timeline.Tones().size(), 0u);
  for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_FLOAT_EQ(pruned[i], kept[i]) << i;
}

}  // namespace
}  // namespace pimu
