#include "hosts/audio_render.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// 0.5 - 0.5 cos(pi x) = sin(pi x / 2)^2 for x in [0, 1], the rise of a ramp, without the library's
// cosine: the sine's series up to the 17th power is off by less than 1e-13 there (a sample shows
// 1e-7), and silence stays exactly silence at x = 0.
double RaisedCosine(double x) {
  // 1/17!, 1/15!, ..., 1/3!
  constexpr double kTerms[] = {
      1.0 / 355687428096000, 1.0 / 1307674368000, 1.0 / 6227020800, 1.0 / 39916800,
      1.0 / 362880,          1.0 / 5040,          1.0 / 120,        1.0 / 6};
  double w = std::numbers::pi / 2 * x;
  double w2 = w * w;
  double series = 0;
  for (double term : kTerms) series = term - w2 * series;
  double sine = w * (1 - w2 * series);
  return sine * sine;
}

// Raised-cosine ramps at both ends of a tone (times in seconds).
double RampEnvelope(double since, double length, double ramp) {
  double edge = std::min({1.0, since / ramp, (length - since) / ramp});
  return edge < 1 ? RaisedCosine(edge) : 1.0;
}

// A square wave whose steps are rounded off, its phase (in cycles) stepped on sample by sample.
struct SquareWave {
  double dt;  // the phase's step per sample
  double perStep;
  double phase;

  double Value() const {
    double value = phase < 0.5 ? 1.0 : -1.0;
    double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
    return value + PolyBlep(phase, dt, perStep) - PolyBlep(half, dt, perStep);
  }
  void Advance(double by) {
    phase += by;
    if (phase >= 1) phase -= std::floor(phase);
  }
  // Most samples lie clear of both steps, where the wave is a plain +1 or -1 (in level): how many
  // do in a row from this one on, when no step between samples is longer than longest.
  std::size_t ClearRun(double longest, double& level) const {
    double until;
    if (phase >= dt && phase <= 0.5 - dt) {
      level = 1;
      until = 0.5 - dt;
    } else if (phase >= 0.5 + dt && phase <= 1 - dt) {
      level = -1;
      until = 1 - dt;
    } else {
      return 0;
    }
    return 1 + static_cast<std::size_t>((until - phase) / longest);
  }
};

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
  // Steps on by count samples at once; answers how many of the steps were long.
  std::int64_t Skip(std::int64_t count) {
    std::int64_t carry = carry_ + count * carryStep_;
    std::int64_t longSteps = carry / rate_;
    carry_ = carry % rate_;
    now_ += count * step_ + longSteps;
    return longSteps;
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

std::size_t AudioRenderer::SamplesBefore(VirtualTime t, std::int64_t first,
                                         std::size_t count) const {
  // The first sample n at or after t: start_ + floor(n * 1e9 / rate) >= t, that is
  // n >= (t - start_) * rate / 1e9, worked out by whole seconds so as not to overflow.
  VirtualTime since = t - start_;
  if (since <= 0) return 0;
  std::int64_t sample = since / kNanosPerSecond * rate_ +
                        (since % kNanosPerSecond * rate_ + kNanosPerSecond - 1) / kNanosPerSecond;
  return static_cast<std::size_t>(
      std::clamp<std::int64_t>(sample - first, 0, static_cast<std::int64_t>(count)));
}

void AudioRenderer::Render(const SoundTimeline& timeline, float* out, std::size_t count) {
  if (count == 0) return;
  std::int64_t first = done_;
  std::int64_t next = first + static_cast<std::int64_t>(count);
  timeline.SliceInto(coneTime_, TimeOf(next), slice_);
  // A renderer that starts late finds the line where it has long rested: no click from the
  // cone catching up with a level it never saw change.
  if (first == 0) RestAt(slice_.levelAtStart);
  // A part that is silent and whose filters have died away below what a sample can show gives
  // exact zeros either way: it need not run (nor crawl through denormals).
  bool tones = !TonesQuiet(slice_);
  bool line = !LineQuiet(slice_);
  if (tones) {
    // The tones write every sample, clipped at once unless the line is added after them.
    RenderTones(slice_, first, out, count, !line);
  } else {
    std::fill(out, out + count, 0.0f);
    toneState_ = 0;
  }
  if (line) {
    AddLine(slice_, first, out, count);
  } else {
    cone_.Settle(0);
    dcLastIn_ = dcLastOut_ = 0;
    coneTime_ = std::max(coneTime_, TimeOf(next - 1));
  }
  if (line) {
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

void AudioRenderer::RenderTones(const SoundSlice& slice, std::int64_t first, float* out,
                                std::size_t count, bool clip) {
  signal_.assign(count, 0.0);
  for (const ToneEvent& tone : slice.tones) {
    if (tone.hertz >= kHighestToneHertz || tone.hertz <= 0) continue;
    AddTone(tone, first, count);
  }
  Smooth(out, count, clip ? 1.0f : std::numeric_limits<float>::infinity());
}

void AudioRenderer::AddTone(const ToneEvent& tone, std::int64_t first, std::size_t count) {
  std::size_t i = SamplesBefore(tone.start, first, count);
  const std::size_t end = SamplesBefore(tone.end, first, count);
  if (i >= end) return;
  const std::int64_t sample = first + static_cast<std::int64_t>(i);
  SampleClock clock(rate_, start_, sample);

  double length = ToSeconds(tone.end - tone.start);
  double ramp = std::min(kRampSeconds, length / 2);
  // Samples this close to either end may lie in a ramp (with a nanosecond to spare for rounding);
  // between the ramps the envelope is 1.
  auto rampNanos = static_cast<VirtualTime>(ramp * 1e9) + 2;
  const std::size_t rampedUp =
      std::clamp(SamplesBefore(tone.start + rampNanos, first, count), i, end);
  const std::size_t rampingDown =
      std::clamp(SamplesBefore(tone.end - rampNanos + 1, first, count), rampedUp, end);

  // The phase steps on with the sample time, a nanosecond at a time exact.
  const double shortAdvance = ToSeconds(clock.StepLength()) * tone.hertz;
  const double longAdvance = ToSeconds(clock.StepLength() + 1) * tone.hertz;
  SquareWave wave{tone.hertz / rate_, rate_ / tone.hertz, 0};
  if (tonePhase_.start == tone.start && tonePhase_.hertz == tone.hertz &&
      tonePhase_.nextSample == sample) {
    wave.phase = tonePhase_.phase;
  } else {
    wave.phase = ToSeconds(clock.Now() - tone.start) * tone.hertz;
    wave.phase -= std::floor(wave.phase);
  }
  auto addSample = [&](double envelope) {
    signal_[i++] += kToneAmplitude * envelope * wave.Value();
    wave.Advance(clock.NextStepIsLong() ? longAdvance : shortAdvance);
    clock.Next();
  };
  auto addRampedSample = [&] {
    addSample(RampEnvelope(ToSeconds(clock.Now() - tone.start), length, ramp));
  };

  while (i < rampedUp) addRampedSample();
  while (i < rampingDown) {
    double level;
    std::size_t run = std::min(wave.ClearRun(longAdvance, level), rampingDown - i);
    if (run == 0) {
      addSample(1.0);
      continue;
    }
    double value = kToneAmplitude * level;
    for (std::size_t k = i; k < i + run; ++k) signal_[k] += value;
    auto longSteps = static_cast<double>(clock.Skip(static_cast<std::int64_t>(run)));
    wave.Advance((static_cast<double>(run) - longSteps) * shortAdvance + longSteps * longAdvance);
    i += run;
  }
  while (i < end) addRampedSample();
  tonePhase_ = {tone.start, tone.hertz, first + static_cast<std::int64_t>(i), wave.phase};
}

void AudioRenderer::Smooth(float* out, std::size_t count, float ceiling) {
  // The low-pass, y' = keep * y + s * x, runs four samples at a time: the state four samples on
  // hangs on the state now by a single product, so the samples in between need not wait for one
  // another.
  const double s = toneSmoothing_;
  const double keep = 1 - s;
  const double keep4 = keep * keep * keep * keep;
  const double* x = signal_.data();
  auto put = [out](std::size_t i, double y) { out[i] = static_cast<float>(y); };
  double y = toneState_;
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    double u0 = s * x[i], u1 = s * x[i + 1], u2 = s * x[i + 2], u3 = s * x[i + 3];
    double y0 = keep * y + u0;
    double y1 = keep * y0 + u1;
    double y2 = keep * y1 + u2;
    y = keep4 * y + (((u0 * keep + u1) * keep + u2) * keep + u3);
    // Between notes the state dies away: below what a sample can show it is put to rest before
    // it sinks into denormals.
    if (std::abs(y) < kInaudible) y = 0;
    put(i, y0);
    put(i + 1, y1);
    put(i + 2, y2);
    put(i + 3, y);
  }
  for (; i < count; ++i) {
    y = keep * y + s * x[i];
    put(i, y);
  }
  toneState_ = y;
  // Clipped in a pass of its own, which goes several samples at a time.
  for (std::size_t k = 0; k < count; ++k) out[k] = std::clamp(out[k], -ceiling, ceiling);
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
