#include "hosts/audio_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hosts/wav_writer.h"

namespace pimu {
namespace {

constexpr double kToneSmoothingHertz = 9000;
constexpr double kHighestToneHertz = 20000;
// Far below the smallest float, so skipping a filter that has died away changes no sample.
constexpr double kInaudible = 1e-50;

// Correction that rounds off a step of a square wave (phase in cycles, step per sample dt,
// perStep its inverse).
double PolyBlep(double phase, double dt, double perStep) {
  if (phase < dt) {
    double x = phase * perStep;
    return x + x - x * x - 1;
  }
  if (phase > 1 - dt) {
    double x = (phase - 1) * perStep;
    return x * x + x + x + 1;
  }
  return 0;
}

// Raised-cosine ramps at both ends of a tone (times in seconds).
double RampEnvelope(double since, double length, double ramp) {
  double edge = std::min({1.0, since / ramp, (length - since) / ramp});
  return edge < 1 ? 0.5 - 0.5 * std::cos(std::numbers::pi * edge) : 1.0;
}

}  // namespace

// The times of consecutive samples without a division each: sample n sounds at
// start + floor(n * 1e9 / rate), so the steps between them are whole nanoseconds, some one
// longer than the others.
class AudioRenderer::SampleClock {
 public:
  SampleClock(int rate, VirtualTime start, std::int64_t sample)
      : rate_(rate),
        step_(kNanosPerSecond / rate),
        carryStep_(kNanosPerSecond % rate),
        now_(start + sample * kNanosPerSecond / rate),
        carry_(sample * carryStep_ % rate) {}

  VirtualTime Now() const { return now_; }
  // The step to the next sample is one nanosecond longer than StepLength.
  bool NextStepIsLong() const { return carry_ + carryStep_ >= rate_; }
  void Next() {
    now_ += step_;
    carry_ += carryStep_;
    if (carry_ >= rate_) {
      carry_ -= rate_;
      ++now_;
    }
  }
  VirtualTime StepLength() const { return step_; }

 private:
  std::int64_t rate_;
  VirtualTime step_;
  std::int64_t carryStep_;
  VirtualTime now_;
  std::int64_t carry_;
};

AudioRenderer::AudioRenderer(int rate, VirtualTime start)
    : rate_(rate),
      start_(start),
      toneSmoothing_(1 - std::exp(-2 * std::numbers::pi * kToneSmoothingHertz / rate)),
      coneTime_(start),
      dcPole_(std::exp(-2 * std::numbers::pi * kDcBlockHertz / rate)) {
  cone_.Settle(0);
  // The cone steps from sample to sample: these are the only lengths of its whole steps.
  VirtualTime sampleStep = kNanosPerSecond / rate;
  cone_.Prepare(sampleStep);
  cone_.Prepare(sampleStep + 1);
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
  std::int64_t next = first + static_cast<std::int64_t>(count);
  timeline.SliceInto(coneTime_, TimeOf(next), slice_);
  // A renderer that starts late finds the line where it has long rested: no click from the
  // cone catching up with a level it never saw change.
  if (first == 0) RestAt(slice_.levelAtStart);
  std::fill(out, out + count, 0.0f);
  // A part that is silent and whose filters have died away below what a sample can show gives
  // exact zeros either way: it need not run (nor crawl through denormals).
  bool tones = !TonesQuiet(slice_);
  bool line = !LineQuiet(slice_);
  if (tones) {
    AddTones(slice_, first, out, count);
  } else {
    toneState_ = 0;
  }
  if (line) {
    AddLine(slice_, first, out, count);
  } else {
    cone_.Settle(0);
    dcLastIn_ = dcLastOut_ = 0;
    coneTime_ = std::max(coneTime_, TimeOf(next - 1));
  }
  if (tones || line) {
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
  done_ = next;
}

void AudioRenderer::RestAt(bool high) {
  double level = high ? 1.0 : 0.0;
  cone_.Settle(level);
  lineLevel_ = high;
  dcLastIn_ = cone_.Output();
  dcLastOut_ = 0;
}

bool AudioRenderer::TonesQuiet(const SoundSlice& slice) const {
  if (std::abs(toneState_) >= kInaudible) return false;
  return std::none_of(slice.tones.begin(), slice.tones.end(), [](const ToneEvent& tone) {
    return tone.hertz > 0 && tone.hertz < kHighestToneHertz;
  });
}

bool AudioRenderer::LineQuiet(const SoundSlice& slice) const {
  return slice.streams.empty() && slice.levels.empty() && !slice.levelAtStart && !lineLevel_ &&
         std::abs(dcLastIn_) < kInaudible && std::abs(dcLastOut_) < kInaudible &&
         cone_.QuietBelow(kInaudible);
}

void AudioRenderer::AddTones(const SoundSlice& slice, std::int64_t first, float* out,
                             std::size_t count) {
  signal_.assign(count, 0.0);
  for (const ToneEvent& tone : slice.tones) {
    if (tone.hertz >= kHighestToneHertz || tone.hertz <= 0) continue;
    AddTone(tone, first, count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    toneState_ += toneSmoothing_ * (signal_[i] - toneState_);
    out[i] += static_cast<float>(toneState_);
  }
}

void AudioRenderer::AddTone(const ToneEvent& tone, std::int64_t first, std::size_t count) {
  std::size_t i = FirstSampleFrom(tone.start, first);
  if (i >= count) return;
  SampleClock clock(rate_, start_, first + static_cast<std::int64_t>(i));
  for (; clock.Now() < tone.start; clock.Next()) {
    if (++i >= count) return;
  }
  if (clock.Now() >= tone.end) return;

  double step = tone.hertz / rate_;
  double perStep = rate_ / tone.hertz;
  double length = ToSeconds(tone.end - tone.start);
  double ramp = std::min(kRampSeconds, length / 2);
  // Samples this close to either end may lie in a ramp (with a nanosecond to spare for rounding).
  auto rampNanos = static_cast<VirtualTime>(ramp * 1e9) + 2;
  // The phase (in cycles) steps on with the sample time, a nanosecond at a time exact.
  double shortAdvance = ToSeconds(clock.StepLength()) * tone.hertz;
  double longAdvance = ToSeconds(clock.StepLength() + 1) * tone.hertz;
  std::int64_t sample = first + static_cast<std::int64_t>(i);
  double phase;
  if (tonePhase_.start == tone.start && tonePhase_.hertz == tone.hertz &&
      tonePhase_.nextSample == sample) {
    phase = tonePhase_.phase;
  } else {
    phase = ToSeconds(clock.Now() - tone.start) * tone.hertz;
    phase -= std::floor(phase);
  }
  for (; i < count; ++i) {
    VirtualTime t = clock.Now();
    if (t >= tone.end) break;
    double value = phase < 0.5 ? 1.0 : -1.0;
    double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
    value += PolyBlep(phase, step, perStep) - PolyBlep(half, step, perStep);
    double envelope = 1.0;
    if (t - tone.start < rampNanos || tone.end - t < rampNanos) {
      envelope = RampEnvelope(ToSeconds(t - tone.start), length, ramp);
    }
    signal_[i] += kToneAmplitude * envelope * value;
    phase += clock.NextStepIsLong() ? longAdvance : shortAdvance;
    if (phase >= 1) phase -= std::floor(phase);
    clock.Next();
  }
  tonePhase_ = {tone.start, tone.hertz, first + static_cast<std::int64_t>(i), phase};
}

void AudioRenderer::AddLine(const SoundSlice& slice, std::int64_t first, float* out,
                            std::size_t count) {
  lineLevel_ = slice.levelAtStart;
  streamIndex_ = 0;
  levelIndex_ = 0;
  SampleClock clock(rate_, start_, first);
  for (std::size_t i = 0; i < count;) {
    if (const BitStreamEvent* stream = StreamThrough(slice, clock.Now())) {
      i = FollowStream(*stream, clock, out, i, count);
      continue;
    }
    AdvanceCone(slice, clock.Now());
    out[i++] += LineSample();
    clock.Next();
  }
}

float AudioRenderer::LineSample() {
  double in = cone_.Output();
  // DC blocker: one-pole high-pass.
  double blocked = in - dcLastIn_ + dcPole_ * dcLastOut_;
  dcLastIn_ = in;
  dcLastOut_ = blocked;
  return static_cast<float>(kLineGain * blocked);
}

const BitStreamEvent* AudioRenderer::StreamThrough(const SoundSlice& slice, VirtualTime target) {
  const auto& streams = slice.streams;
  while (streamIndex_ < streams.size() && streams[streamIndex_].End() <= coneTime_) {
    ++streamIndex_;
  }
  if (streamIndex_ == streams.size() || coneTime_ >= target) return nullptr;
  const BitStreamEvent& stream = streams[streamIndex_];
  return stream.start <= coneTime_ && target <= stream.End() ? &stream : nullptr;
}

std::size_t AudioRenderer::FollowStream(const BitStreamEvent& stream, SampleClock& clock,
                                        float* out, std::size_t i, std::size_t count) {
  // The line follows the bits alone (a level set through the port meanwhile is taken up once
  // the stream is over). Each stretch from sample to sample begins with the bit it is in and
  // changes at each bit edge within it, driven whether or not the bit differs (by 0 then):
  // the bits of speech are too random for a branch to guess.
  const std::uint8_t* bytes = stream.bits->data();
  auto bitOf = [bytes](std::size_t n) {
    return static_cast<double>((bytes[n / 8] >> (n % 8)) & 1);
  };
  const VirtualTime period = stream.period;
  const VirtualTime end = stream.End();
  VirtualTime now = coneTime_;
  auto bit = static_cast<std::size_t>((now - stream.start) / period);
  VirtualTime bitEnd = stream.start + static_cast<VirtualTime>(bit + 1) * period;
  for (; i < count; ++i, clock.Next()) {
    VirtualTime target = clock.Now();
    if (target > end) break;
    cone_.Decay(target - now);
    double driven = bitOf(bit);
    cone_.Drive(driven, target - now);
    for (; bitEnd < target; bitEnd += period) {
      double level = bitOf(++bit);
      cone_.Drive(level - driven, target - bitEnd);
      driven = level;
    }
    if (bitEnd == target) {
      ++bit;
      bitEnd += period;
    }
    now = target;
    out[i] += LineSample();
  }
  coneTime_ = now;
  bitStream_ = stream.start;
  bit_ = bit;
  bitEnd_ = bitEnd;
  return i;
}

void AudioRenderer::AdvanceCone(const SoundSlice& slice, VirtualTime target) {
  if (coneTime_ >= target) return;
  const auto& streams = slice.streams;
  const auto& levels = slice.levels;
  // The cone decays over the whole stretch, and each change of the line within it adds on.
  cone_.Decay(target - coneTime_);
  double driven = 0;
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
      high = RunAt(streams[streamIndex_], target);
      until = std::min(until, bitEnd_);
    } else {
      if (streamIndex_ < streams.size()) until = std::min(until, streams[streamIndex_].start);
      if (levelIndex_ < levels.size()) until = std::min(until, levels[levelIndex_].at);
    }
    double level = high ? 1.0 : 0.0;
    cone_.Drive(level - driven, target - coneTime_);
    driven = level;
    coneTime_ = until;
  }
}

bool AudioRenderer::RunAt(const BitStreamEvent& stream, VirtualTime target) {
  std::size_t bit = bit_;
  VirtualTime bitEnd = bitEnd_;
  if (bitStream_ == stream.start && coneTime_ == bitEnd && bit + 1 < stream.bitCount) {
    // The usual way on: the next bit, where the last run ended.
    ++bit;
    bitEnd += stream.period;
  } else if (bitStream_ != stream.start || coneTime_ < bitEnd - stream.period ||
             coneTime_ >= bitEnd) {
    bitStream_ = stream.start;
    bit = static_cast<std::size_t>((coneTime_ - stream.start) / stream.period);
    bitEnd = stream.start + static_cast<VirtualTime>(bit + 1) * stream.period;
  }
  const std::uint8_t* bytes = stream.bits->data();
  auto bitOf = [bytes](std::size_t i) { return (bytes[i / 8] >> (i % 8)) & 1; };
  int high = bitOf(bit);
  // Equal bits on end need no edge: the run goes on to the first bit that differs.
  while (bitEnd < target && bit + 1 < stream.bitCount && bitOf(bit + 1) == high) {
    ++bit;
    bitEnd += stream.period;
  }
  bit_ = bit;
  bitEnd_ = bitEnd;
  return high != 0;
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
