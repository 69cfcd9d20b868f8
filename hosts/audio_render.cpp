#include "hosts/audio_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hosts/wav_writer.h"

namespace pimu {
namespace {

constexpr double kToneSmoothingHertz = 9000;
constexpr double kHighestToneHertz = 20000;

// Correction that rounds off a step of a square wave (phase in cycles, step per sample dt).
double PolyBlep(double phase, double dt) {
  if (phase < dt) {
    double x = phase / dt;
    return x + x - x * x - 1;
  }
  if (phase > 1 - dt) {
    double x = (phase - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

}  // namespace

AudioRenderer::AudioRenderer(int rate, VirtualTime start)
    : rate_(rate),
      start_(start),
      toneSmoothing_(1 - std::exp(-2 * std::numbers::pi * kToneSmoothingHertz / rate)),
      coneTime_(start),
      dcPole_(std::exp(-2 * std::numbers::pi * kDcBlockHertz / rate)) {
  cone_.Settle(0);
}

VirtualTime AudioRenderer::TimeOf(std::int64_t sample) const {
  return start_ + sample * kNanosPerSecond / rate_;
}

std::size_t AudioRenderer::FirstSampleFrom(VirtualTime t, std::int64_t first) const {
  // The sample just before t (the loop steps past it), counted within the block.
  std::int64_t sample = (t - start_) * rate_ / kNanosPerSecond - first;
  return static_cast<std::size_t>(std::max<std::int64_t>(sample, 0));
}

void AudioRenderer::Render(const SoundTimeline& timeline, float* out, std::size_t count) {
  if (count == 0) return;
  std::int64_t first = done_;
  SoundSlice slice = timeline.Slice(coneTime_, TimeOf(first + static_cast<std::int64_t>(count)));
  // A renderer that starts late finds the line where it has long rested: no click from the
  // cone catching up with a level it never saw change.
  if (first == 0) RestAt(slice.levelAtStart);
  std::fill(out, out + count, 0.0f);
  if (Silent(slice)) {
    // Nothing sounds and every filter has died away below what a sample can show: the samples
    // are exact zeros either way, and the filters need not run (nor crawl through denormals).
    cone_.Settle(0);
    toneState_ = dcLastIn_ = dcLastOut_ = 0;
    coneTime_ = std::max(coneTime_, TimeOf(first + static_cast<std::int64_t>(count) - 1));
    done_ += static_cast<std::int64_t>(count);
    return;
  }
  AddTones(slice, first, out, count);
  AddLine(slice, first, out, count);
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  done_ += static_cast<std::int64_t>(count);
}

void AudioRenderer::RestAt(bool high) {
  double level = high ? 1.0 : 0.0;
  cone_.Settle(level);
  lineLevel_ = high;
  dcLastIn_ = cone_.Output();
  dcLastOut_ = 0;
}

bool AudioRenderer::Silent(const SoundSlice& slice) const {
  // Far below the smallest float, so skipping the filters changes no sample.
  constexpr double kInaudible = 1e-50;
  return slice.tones.empty() && slice.streams.empty() && slice.levels.empty() &&
         !slice.levelAtStart && !lineLevel_ && std::abs(toneState_) < kInaudible &&
         std::abs(dcLastIn_) < kInaudible && std::abs(dcLastOut_) < kInaudible &&
         cone_.QuietBelow(kInaudible);
}

void AudioRenderer::AddTones(const SoundSlice& slice, std::int64_t first, float* out,
                             std::size_t count) {
  std::vector<double> signal(count, 0.0);
  for (const ToneEvent& tone : slice.tones) {
    if (tone.hertz >= kHighestToneHertz || tone.hertz <= 0) continue;
    double step = tone.hertz / rate_;
    double length = ToSeconds(tone.end - tone.start);
    double ramp = std::min(kRampSeconds, length / 2);
    for (std::size_t i = FirstSampleFrom(tone.start, first); i < count; ++i) {
      VirtualTime t = TimeOf(first + static_cast<std::int64_t>(i));
      if (t < tone.start) continue;
      if (t >= tone.end) break;
      double since = ToSeconds(t - tone.start);
      double phase = since * tone.hertz;
      phase -= std::floor(phase);
      double value = phase < 0.5 ? 1.0 : -1.0;
      double half = phase + 0.5;
      value += PolyBlep(phase, step) - PolyBlep(half - std::floor(half), step);
      // Raised-cosine ramps at both ends.
      double edge = std::min({1.0, since / ramp, (length - since) / ramp});
      double envelope = edge < 1 ? 0.5 - 0.5 * std::cos(std::numbers::pi * edge) : 1.0;
      signal[i] += kToneAmplitude * envelope * value;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    toneState_ += toneSmoothing_ * (signal[i] - toneState_);
    out[i] += static_cast<float>(toneState_);
  }
}

void AudioRenderer::AddLine(const SoundSlice& slice, std::int64_t first, float* out,
                            std::size_t count) {
  lineLevel_ = slice.levelAtStart;
  streamIndex_ = 0;
  levelIndex_ = 0;
  cone_.Prepare(TimeOf(first + 1) - TimeOf(first));
  for (std::size_t i = 0; i < count; ++i) {
    AdvanceCone(slice, TimeOf(first + static_cast<std::int64_t>(i)));
    double in = cone_.Output();
    // DC blocker: one-pole high-pass.
    double blocked = in - dcLastIn_ + dcPole_ * dcLastOut_;
    dcLastIn_ = in;
    dcLastOut_ = blocked;
    out[i] += static_cast<float>(kLineGain * blocked);
  }
}

void AudioRenderer::AdvanceCone(const SoundSlice& slice, VirtualTime target) {
  const auto& streams = slice.streams;
  const auto& levels = slice.levels;
  while (coneTime_ < target) {
    while (streamIndex_ < streams.size() && streams[streamIndex_].End() <= coneTime_) {
      ++streamIndex_;
    }
    while (levelIndex_ < levels.size() && levels[levelIndex_].at <= coneTime_) {
      lineLevel_ = levels[levelIndex_++].high;
    }
    VirtualTime until = target;
    bool high = lineLevel_;
    if (streamIndex_ < streams.size() && streams[streamIndex_].start <= coneTime_) {
      // Within a stream its bits drive the line.
      const BitStreamEvent& stream = streams[streamIndex_];
      cone_.Prepare(stream.period);
      auto bit = static_cast<std::size_t>((coneTime_ - stream.start) / stream.period);
      until = std::min(until, stream.start + static_cast<VirtualTime>(bit + 1) * stream.period);
      high = stream.Bit(bit);
    } else {
      if (streamIndex_ < streams.size()) until = std::min(until, streams[streamIndex_].start);
      if (levelIndex_ < levels.size()) until = std::min(until, levels[levelIndex_].at);
    }
    cone_.Step(high ? 1.0 : 0.0, until - coneTime_);
    coneTime_ = until;
  }
}

std::vector<float> RenderAll(const SoundTimeline& timeline, VirtualTime end, int rate) {
  AudioRenderer renderer(rate);
  auto total = static_cast<std::size_t>(std::max<VirtualTime>(end, 0) * rate / kNanosPerSecond);
  std::vector<float> samples(total);
  constexpr std::size_t kBlock = 4800;
  for (std::size_t at = 0; at < total; at += kBlock) {
    renderer.Render(timeline, samples.data() + at, std::min(kBlock, total - at));
  }
  return samples;
}

void RenderToWav(const SoundTimeline& timeline, VirtualTime end, const std::filesystem::path& path,
                 int rate) {
  AudioRenderer renderer(rate);
  WavWriter wav(path, rate);
  auto total = static_cast<std::size_t>(std::max<VirtualTime>(end, 0) * rate / kNanosPerSecond);
  std::vector<float> block(4800);
  for (std::size_t at = 0; at < total; at += block.size()) {
    std::size_t n = std::min(block.size(), total - at);
    renderer.Render(timeline, block.data(), n);
    wav.Append(std::span<const float>(block.data(), n));
  }
  wav.Close();
}

}  // namespace pimu
