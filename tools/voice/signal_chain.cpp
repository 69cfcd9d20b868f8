#include "tools/voice/signal_chain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pimu::voice {

std::vector<double> TrimSilence(const std::vector<double>& x, double threshold, int keep) {
  const auto loud = [threshold](double s) { return std::abs(s) > threshold; };
  const auto first = std::find_if(x.begin(), x.end(), loud);
  if (first == x.end()) return {};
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
      if (k < 0 || k >= static_cast<long>(x.size())) continue;
      const double t = pos - static_cast<double>(k);
      const double arg = 2.0 * cutoff * t;
      const double sinc =
          arg == 0.0 ? 1.0 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
      // Blackman window over the kernel's width.
      const double u = (t + kHalfWidth) / (2.0 * kHalfWidth);
      const double window = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * u) +
                            0.08 * std::cos(4 * std::numbers::pi * u);
      sum += x[static_cast<std::size_t>(k)] * 2.0 * cutoff * sinc * window;
    }
    y[n] = sum;
  }
  return y;
}

std::vector<double> LevelAndLimit(const std::vector<double>& x, double targetRms, double ceiling) {
  double energy = 0;
  for (double s : x) energy += s * s;
  const double rms = x.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(x.size()));
  const double gain = rms > 0 ? targetRms / rms : 0.0;
  std::vector<double> y(x.size());
  for (std::size_t n = 0; n < x.size(); ++n) y[n] = ceiling * std::tanh(gain * x[n] / ceiling);
  return y;
}

std::vector<double> PlaceBetweenRests(const std::vector<double>& speech, int rampSamples,
                                      int fadeSamples) {
  const auto rise = [](int i, int length) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * (i + 0.5) / length);
  };
  std::vector<double> y;
  y.reserve(speech.size() + 2 * static_cast<std::size_t>(rampSamples));
  for (int i = 0; i < rampSamples; ++i) y.push_back(rise(i, rampSamples) - 1.0);
  const auto size = static_cast<long>(speech.size());
  const long fade = std::min<long>(fadeSamples, size / 2);
  for (long n = 0; n < size; ++n) {
    double w = 1.0;
    if (n < fade) w = rise(static_cast<int>(n), static_cast<int>(fade));
    if (size - 1 - n < fade) w = rise(static_cast<int>(size - 1 - n), static_cast<int>(fade));
    y.push_back(w * speech[static_cast<std::size_t>(n)]);
  }
  for (int i = rampSamples - 1; i >= 0; --i) y.push_back(rise(i, rampSamples) - 1.0);
  return y;
}

std::vector<double> PrepareSpeechOnly(const Sound16& rendered, const VoiceSettings& settings) {
  // Played faster than made: the lift raises the voice and shortens it.
  const double sourceRate = rendered.sampleRate * settings.lift;
  const auto keep = static_cast<int>(std::lround(settings.trimKeepSeconds * rendered.sampleRate));
  const std::vector<double> trimmed = TrimSilence(rendered.samples, settings.trimThreshold, keep);
  const std::vector<double> cleaned = HighPass(trimmed, sourceRate, settings.highPassHertz);
  const std::vector<double> atBitRate =
      Resample(cleaned, sourceRate, BitRateAtSpeed(settings.encodeSpeed));
  return LevelAndLimit(atBitRate, settings.targetRms, settings.limiterCeiling);
}

std::vector<double> PrepareVoice(const Sound16& rendered, const VoiceSettings& settings) {
  const double bitRate = BitRateAtSpeed(settings.encodeSpeed);
  return PlaceBetweenRests(PrepareSpeechOnly(rendered, settings),
                           static_cast<int>(std::lround(settings.restRampSeconds * bitRate)),
                           static_cast<int>(std::lround(settings.speechFadeSeconds * bitRate)));
}

}  // namespace pimu::voice
