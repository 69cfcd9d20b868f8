// The steps from espeak's speech to the modulator's input.
#include "tools/voice/signal_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pimu::voice {
namespace {

std::vector<double> Sine(double hertz, double rate, std::size_t count, double amplitude = 1.0) {
  std::vector<double> x(count);
  for (std::size_t n = 0; n < count; ++n)
    x[n] = amplitude * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(n) / rate);
  return x;
}

// Covers the half-open range [from, to) and gives 0 when it is empty; to must not exceed the size
// of x.
double Peak(const std::vector<double>& x, std::size_t from, std::size_t to) {
  double peak = 0;
  for (std::size_t n = from; n < to; ++n) peak = std::max(peak, std::abs(x[n]));
  return peak;
}

TEST(BitRate, TheSpeedsGiveTheRatesThePlayerIsKnownFor) {
  EXPECT_NEAR(BitRateAtSpeed(9), 44'100, 200);
  EXPECT_NEAR(BitRateAtSpeed(1), 59'400, 600);
  EXPECT_NEAR(BitRateAtSpeed(40), 22'050, 300);
}

TEST(SignalChain, TrimKeepsTheSoundAndAMarginOfSilence) {
  std::vector<double> x(100, 0.0);
  x[30] = 0.5;
  x[60] = -0.2;
  x[61] = 0.001;  // below the threshold
  const std::vector<double> trimmed = TrimSilence(x, 0.004, 5);
  // The outermost samples over 0.004 are 30 and 60, so a margin of 5 keeps 25 to 65; old index 30
  // becomes 5 and 60 becomes 35.
  ASSERT_EQ(trimmed.size(), 41u);  // 25 .. 65
  EXPECT_EQ(trimmed[5], 0.5);
  EXPECT_EQ(trimmed[35], -0.2);
  EXPECT_EQ(TrimSilence(std::vector<double>{0.5, 0.0}, 0.004, 5).size(), 2u);  // margin clipped
  EXPECT_TRUE(TrimSilence(std::vector<double>(50, 0.001), 0.004, 5).empty());
}

TEST(SignalChain, HighPassRemovesRumbleAndKeepsTheVoice) {
  constexpr double kRate = 22'050;
  struct Case {
    double hertz;
    double low, high;  // expected gain range once settled
  };
  // At the 80 Hz cutoff the range brackets 0.707, the -3 dB point. At 20 Hz a first-order filter
  // would still pass about 0.24, so 0.08 demands a steeper one.
  const Case cases[] = {{0, 0, 1e-3}, {20, 0, 0.08}, {80, 0.65, 0.76}, {1000, 0.99, 1.01}};
  for (const Case& c : cases) {
    // A 0 Hz sine would be all zeros, so a constant 1 stands for it.
    std::vector<double> x =
        c.hertz == 0 ? std::vector<double>(22'050, 1.0) : Sine(c.hertz, kRate, 22'050);
    const std::vector<double> y = HighPass(x, kRate, 80);
    // Only the second half second is measured, after the filter's start-up transient has died
    // away.
    const double gain =
        Peak(y, 11'025, y.size()) / (c.hertz == 0 ? 1.0 : Peak(x, 11'025, x.size()));
    EXPECT_GE(gain, c.low) << c.hertz << " Hz";
    EXPECT_LE(gain, c.high) << c.hertz << " Hz";
  }
}

TEST(SignalChain, ResamplingKeepsPitchAndLevel) {
  struct Case {
    double from, to;
  };
  for (const Case c : {Case{24'696, 44'111.16}, Case{22'050, 44'100}, Case{44'100, 22'050}}) {
    const std::vector<double> x = Sine(1000, c.from, 8192, 0.8);
    const std::vector<double> y = Resample(x, c.from, c.to);
    EXPECT_NEAR(static_cast<double>(y.size()), 8192 * c.to / c.from, 1.0);
    // The reference starts at phase zero as the input does, so a delay in the resampler fails the
    // test as well as a wrong pitch or level.
    const std::vector<double> expected = Sine(1000, c.to, y.size(), 0.8);
    double worst = 0;
    // The 100 samples at each end are skipped, where the resampler lacks neighbours on one side.
    for (std::size_t n = 100; n + 100 < y.size(); ++n)
      worst = std::max(worst, std::abs(y[n] - expected[n]));
    EXPECT_LT(worst, 0.01) << c.from << " to " << c.to;
  }
}

TEST(SignalChain, ResamplingDownRemovesWhatTheNewRateCannotHold) {
  // 15 kHz lies above 11,025 Hz, half the new rate; unfiltered it would fold back to 7,050 Hz.
  const std::vector<double> y = Resample(Sine(15'000, 44'100, 8192), 44'100, 22'050);
  EXPECT_LT(Peak(y, 100, y.size() - 100), 0.01);
}

TEST(SignalChain, LevelSetsTheLoudnessAndTheLimiterTheCeiling) {
  std::vector<double> quiet = Sine(300, 44'100, 44'100, 0.01);
  const std::vector<double> levelled = LevelAndLimit(quiet, 0.05, 0.9);
  double energy = 0;
  for (double s : levelled) energy += s * s;
  EXPECT_NEAR(std::sqrt(energy / static_cast<double>(levelled.size())), 0.05, 0.001);

  // The RMS is about 0.032, so reaching 0.3 takes a gain near 9.5, which would put the spike far
  // over the 0.9 ceiling.
  std::vector<double> spiky(1000, 0.001);
  spiky[500] = 1.0;  // a peak far above the loudness
  const std::vector<double> limited = LevelAndLimit(spiky, 0.3, 0.9);
  EXPECT_LT(Peak(limited, 0, limited.size()), 0.9);
  EXPECT_GT(limited[500], 0.85);
  // Silence has no level to scale from; a division by its zero RMS would give NaN, which fails
  // this comparison.
  EXPECT_TRUE(LevelAndLimit(std::vector<double>(10, 0.0), 0.3, 0.9) ==
              std::vector<double>(10, 0.0));
}

}  // namespace
}  // namespace pimu::voice
