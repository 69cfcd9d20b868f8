#include "tools/voice/speech_levels.h"

#include <algorithm>
#include <cmath>

namespace pimu::voice {
namespace {

constexpr double kWindowSeconds = 0.020;
// Chunks of one line follow each other after the mouth step, a few milliseconds; lines are
// seconds apart.
constexpr VirtualTime kSameLineGap = 30 * kNanosPerSecond / 1000;

struct Span {
  std::size_t from = 0, to = 0;  // samples [from, to)
};

std::size_t SampleAt(VirtualTime t, int rate) {
  return static_cast<std::size_t>(std::max<VirtualTime>(t, 0) * rate / kNanosPerSecond);
}

double Rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
  to = std::min(to, x.size());
  if (from >= to) return 0;
  double energy = 0;
  for (std::size_t i = from; i < to; ++i) energy += static_cast<double>(x[i]) * x[i];
  return std::sqrt(energy / static_cast<double>(to - from));
}

// The virtual time of the first (or last) 1 bit of a stream, or -1 when all are 0.
VirtualTime FirstHigh(const BitStreamEvent& s) {
  for (std::size_t i = 0; i < s.bitCount; ++i)
    if (s.Bit(i)) return s.start + static_cast<VirtualTime>(i) * s.period;
  return -1;
}
VirtualTime LastHigh(const BitStreamEvent& s) {
  for (std::size_t i = s.bitCount; i-- > 0;)
    if (s.Bit(i)) return s.start + static_cast<VirtualTime>(i + 1) * s.period;
  return -1;
}

}  // namespace

double Decibels(double a, double b) {
  return 20 * std::log10(a / b);
}

SpeechLevels MeasureSpeechLevels(const std::vector<float>& samples, int rate,
                                 const std::vector<BitStreamEvent>& streams,
                                 const std::vector<ToneEvent>& tones) {
  SpeechLevels result;
  const auto window = static_cast<std::size_t>(kWindowSeconds * rate);

  // Lines: runs of chunks; within each, the sounding part and the edges between its chunks.
  std::vector<Span> sounding;
  std::vector<std::size_t> edgeCentres;
  for (std::size_t i = 0; i < streams.size();) {
    std::size_t j = i + 1;
    while (j < streams.size() && streams[j].start - streams[j - 1].End() < kSameLineGap) ++j;
    VirtualTime first = -1, last = -1;
    for (std::size_t k = i; k < j; ++k) {
      if (first < 0) first = FirstHigh(streams[k]);
      if (const VirtualTime l = LastHigh(streams[k]); l >= 0) last = l;
    }
    if (first >= 0) {
      ++result.lines;
      sounding.push_back({SampleAt(first, rate), SampleAt(last, rate)});
      for (std::size_t k = i + 1; k < j; ++k) {
        // Edges in front of the line's first sounding bit lie in its silence.
        if (streams[k].start <= first) continue;
        edgeCentres.push_back(SampleAt((streams[k - 1].End() + streams[k].start) / 2, rate));
      }
    }
    i = j;
  }

  // Output samples in which the line plays (a 1 bit falls in them): the pauses between words
  // are looked for there, not where the line rests.
  std::vector<bool> playing(samples.size(), false);
  for (const BitStreamEvent& st : streams) {
    for (std::size_t i = 0; i < st.bitCount; ++i) {
      if (!st.Bit(i)) continue;
      const std::size_t n = SampleAt(st.start + static_cast<VirtualTime>(i) * st.period, rate);
      if (n < playing.size()) playing[n] = true;
    }
  }

  double energy = 0;
  std::size_t count = 0;
  std::vector<double> quiet;
  for (const Span& s : sounding) {
    for (std::size_t n = s.from; n < std::min(s.to, samples.size()); ++n) {
      energy += static_cast<double>(samples[n]) * samples[n];
      result.speechPeak = std::max(result.speechPeak, static_cast<double>(std::abs(samples[n])));
      ++count;
    }
    for (std::size_t at = s.from; at + window <= s.to; at += window / 2) {
      const bool nearEdge = std::any_of(edgeCentres.begin(), edgeCentres.end(), [&](std::size_t c) {
        return at < c + window && c < at + 2 * window;
      });
      // At rest no bit is 1; in a pause the modulator sends about every other bit high.
      const auto ones =
          std::count(playing.begin() + static_cast<std::ptrdiff_t>(at),
                     playing.begin() + static_cast<std::ptrdiff_t>(at + window), true);
      const bool plays = static_cast<std::size_t>(ones) > window / 4;
      if (!nearEdge && plays) quiet.push_back(Rms(samples, at, at + window));
    }
  }
  result.speechRms = count ? std::sqrt(energy / static_cast<double>(count)) : 0;
  if (!quiet.empty()) {
    std::sort(quiet.begin(), quiet.end());
    result.pauseFloorRms = quiet[quiet.size() / 20];
  }

  std::vector<double> edges;
  for (std::size_t c : edgeCentres) {
    const double level = Rms(samples, c - std::min(c, window / 2), c + window / 2);
    edges.push_back(level);
    if (level > result.edgeWorstRms) {
      result.edgeWorstRms = level;
      result.edgeWorstSeconds = static_cast<double>(c) / rate;
    }
    if (result.speechRms > 0 && Decibels(level, result.speechRms) > -30) ++result.edgesAbove30dB;
  }
  result.edges = static_cast<int>(edges.size());
  if (!edges.empty()) {
    std::sort(edges.begin(), edges.end());
    result.edgeMedianRms = edges[edges.size() / 2];
  }

  // The music: every tone that sounds before the first line is spoken.
  const VirtualTime speechStart = streams.empty() ? VirtualTime{-1} : streams.front().start;
  energy = 0;
  count = 0;
  for (const ToneEvent& t : tones) {
    if (speechStart >= 0 && t.start >= speechStart) break;
    if (t.hertz <= 0 || t.hertz >= 20000) continue;
    for (std::size_t n = SampleAt(t.start, rate);
         n < std::min(SampleAt(t.end, rate), samples.size()); ++n) {
      energy += static_cast<double>(samples[n]) * samples[n];
      ++count;
    }
  }
  result.musicRms = count ? std::sqrt(energy / static_cast<double>(count)) : 0;
  for (float v : samples) result.peak = std::max(result.peak, static_cast<double>(std::abs(v)));
  return result;
}

}  // namespace pimu::voice
