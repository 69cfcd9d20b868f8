/*
 * Shapes rendered speech into the modulator's input. PrepareSpeechOnly trims, filters, resamples
 * to the bit rate and then levels; PrepareVoice runs that chain and lays the result out around the
 * chunk edges. The order matters: trimming first keeps outer silence from lowering the measured
 * RMS, and levelling last makes up for what the filter and resampler change.
 */
#include "tools/voice/signal_chain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/voice/chunk_layout.h"

namespace pimu::voice {

std::vector<double> TrimSilence(const std::vector<double>& x, double threshold, int keep) {
  const auto loud = [threshold](double s) { return std::abs(s) > threshold; };
  const auto first = std::find_if(x.begin(), x.end(), loud);
  if (first == x.end()) return {};
  // base() of the reverse iterator points just past the last loud sample, so the range is
  // half-open. Both margins are clipped to the samples that exist.
  const auto last = std::find_if(x.rbegin(), x.rend(), loud).base();
  const auto from = first - std::min<std::ptrdiff_t>(keep, first - x.begin());
  const auto to = last + std::min<std::ptrdiff_t>(keep, x.end() - last);
  return std::vector<double>(from, to);
}

std::vector<double> HighPass(const std::vector<double>& x, double sampleRate, double hertz) {
  // Bilinear-transformed Butterworth, Q = 1/sqrt(2).
  const double w = 2.0 * std::numbers::pi * hertz / sampleRate;
  const double alpha = std::sin(w) / std::numbers::sqrt2;
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha;
  // The three b coefficients sum to zero, so a constant offset dies away.
  const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, b2 = b0;
  const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
  std::vector<double> y(x.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t n = 0; n < x.size(); ++n) {
    const double out = b0 * x[n] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x[n];
    y2 = y1;
    y1 = out;
    y[n] = out;
  }
  return y;
}

// Going from 22,050 to 44,100, step is 0.5 and 100 samples become 200; the cut-off is 0.45 of the
// input rate. Halving the rate instead lowers it to 0.225, which keeps out frequencies the output
// cannot carry.
std::vector<double> Resample(const std::vector<double>& x, double fromRate, double toRate) {
  constexpr int kHalfWidth = 24;  // input samples on each side of the interpolation point
  const double step = fromRate / toRate;
  // Cut-off as a fraction of the input rate, a little below the lower of the two Nyquist rates.
  const double cutoff = 0.45 * std::min(1.0, toRate / fromRate);
  const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(x.size()) / step));
  std::vector<double> y(count);
  for (std::size_t n = 0; n < count; ++n) {
    const double pos = static_cast<double>(n) * step;
    const auto centre = static_cast<long>(std::floor(pos));
    double sum = 0;
    for (long k = centre - kHalfWidth + 1; k <= centre + kHalfWidth; ++k) {
      // Samples beyond either end count as zero, so the kernel needs no padding.
      if (k < 0 || k >= static_cast<long>(x.size())) continue;
      const double t = pos - static_cast<double>(k);
      const double arg = 2.0 * cutoff * t;
      const double sinc =
          arg == 0.0 ? 1.0 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
      // Blackman window over the kernel's width.
      const double u = (t + kHalfWidth) / (2.0 * kHalfWidth);
      const double window = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * u) +
                            0.08 * std::cos(4 * std::numbers::pi * u);
      // The factor 2 * cutoff holds a steady level near its input value whatever the cut-off.
      sum += x[static_cast<std::size_t>(k)] * 2.0 * cutoff * sinc * window;
    }
    y[n] = sum;
  }
  return y;
}

// Empty or silent input gets gain 0, avoiding a division by zero. With ceiling 0.9, a scaled
// sample of 0.9 comes out as about 0.69, so the final RMS lies somewhat below the target.
std::vector<double> LevelAndLimit(const std::vector<double>& x, double targetRms, double ceiling) {
  double energy = 0;
  for (double s : x) energy += s * s;
  const double rms = x.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(x.size()));
  const double gain = rms > 0 ? targetRms / rms : 0.0;
  std::vector<double> y(x.size());
  for (std::size_t n = 0; n < x.size(); ++n) y[n] = ceiling * std::tanh(gain * x[n] / ceiling);
  return y;
}

std::vector<double> PrepareSpeechOnly(const Sound16& rendered, const VoiceSettings& settings) {
  // Played faster than made: the lift raises the voice and shortens it.
  const double sourceRate = rendered.sampleRate * settings.lift;
  // The margin is counted at the unlifted rate, so the lift shortens it with the speech: at lift
  // 1.25, one second lasts 0.8.
  const auto keep = static_cast<int>(std::lround(settings.trimKeepSeconds * rendered.sampleRate));
  const std::vector<double> trimmed = TrimSilence(rendered.samples, settings.trimThreshold, keep);
  const std::vector<double> cleaned = HighPass(trimmed, sourceRate, settings.highPassHertz);
  const std::vector<double> atBitRate =
      Resample(cleaned, sourceRate, BitRateAtSpeed(settings.encodeSpeed));
  return LevelAndLimit(atBitRate, settings.targetRms, settings.limiterCeiling);
}

// Chunks are counted from the buffer's start, so loadOffset must be the one the sample is built
// with, or the rests miss the edges.
std::vector<double> PrepareVoice(const Sound16& rendered, const VoiceSettings& settings,
                                 int loadOffset) {
  const double bitRate = BitRateAtSpeed(settings.encodeSpeed);
  const auto bits = [bitRate](double seconds) {
    return static_cast<int>(std::lround(seconds * bitRate));
  };
  ChunkBreak gap;
  gap.rampBits = bits(settings.restRampSeconds);
  gap.restBits = bits(settings.edgeRestSeconds);
  gap.fadeBits = bits(settings.speechFadeSeconds);
  gap.windowBits = bits(settings.cutWindowSeconds);
  gap.quiet = settings.pauseLevel;
  return LayOutAroundChunkEdges(PrepareSpeechOnly(rendered, settings), loadOffset, gap);
}

}  // namespace pimu::voice
