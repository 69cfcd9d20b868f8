// The renderer steps its tones, its sample times and its speaker cone in ways that are cheap on
// the audio thread. Here the same sound is worked out the plain way, sample by sample: each
// sample's time divided out, each tone's phase from that time, the cone stepped by its
// exponential over every stretch of constant level. The two must agree to within rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "hosts/audio_render.h"
#include "pc/sound.h"

namespace pimu {
namespace {

using Complex = std::complex<double>;
constexpr VirtualTime kMs = 1'000'000;

class PlainRendering {
 public:
  explicit PlainRendering(int rate) : rate_(rate) {
    using std::numbers::pi;
    double w = 2 * pi * 6000;
    Complex poles[4];
    for (int k = 0; k < 4; ++k) poles[k] = std::polar(w, pi * (5 + 2 * k) / 8.0);
    for (int k = 0; k < 4; ++k) {
      Complex denominator = 1;
      for (int j = 0; j < 4; ++j) {
        if (j != k) denominator *= poles[k] - poles[j];
      }
      pole_[k] = poles[k];
      residue_[k] = w * w * w * w / denominator;
    }
  }

  std::vector<float> Render(const SoundTimeline& timeline, std::size_t count) {
    SoundSlice all = timeline.Slice(0, kEndOfTime);
    std::vector<float> out(count);
    double smoothing = 1 - std::exp(-2 * std::numbers::pi * 9000 / rate_);
    double dcPole = std::exp(-2 * std::numbers::pi * AudioRenderer::kDcBlockHertz / rate_);
    double toneState = 0, dcIn = 0, dcOut = 0;
    for (std::size_t i = 0; i < count; ++i) {
      VirtualTime t = static_cast<VirtualTime>(i) * kNanosPerSecond / rate_;
      toneState += smoothing * (ToneAt(all, t) - toneState);
      ConeTo(all, t);
      double in = 0;
      for (int k = 0; k < 4; ++k) in += (residue_[k] * state_[k]).real();
      double blocked = in - dcIn + dcPole * dcOut;
      dcIn = in;
      dcOut = blocked;
      out[i] = std::clamp(
          static_cast<float>(toneState) + static_cast<float>(AudioRenderer::kLineGain * blocked),
          -1.0f, 1.0f);
    }
    return out;
  }

 private:
  double ToneAt(const SoundSlice& all, VirtualTime t) const {
    double sum = 0;
    for (const ToneEvent& tone : all.tones) {
      if (t < tone.start || t >= tone.end || tone.hertz >= 20000 || tone.hertz <= 0) continue;
      double step = tone.hertz / rate_;
      double since = ToSeconds(t - tone.start);
      double length = ToSeconds(tone.end - tone.start);
      double ramp = std::min(AudioRenderer::kRampSeconds, length / 2);
      auto blep = [step](double phase) {
        if (phase < step) {
          double x = phase / step;
          return x + x - x * x - 1;
        }
        if (phase > 1 - step) {
          double x = (phase - 1) / step;
          return x * x + x + x + 1;
        }
        return 0.0;
      };
      double phase = since * tone.hertz - std::floor(since * tone.hertz);
      double half = phase + 0.5 - std::floor(phase + 0.5);
      double value = (phase < 0.5 ? 1.0 : -1.0) + blep(phase) - blep(half);
      double edge = std::min({1.0, since / ramp, (length - since) / ramp});
      double envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
      sum += AudioRenderer::kToneAmplitude * envelope * value;
    }
    return sum;
  }

  // The line's level over [t, ...) and how long it stays so.
  bool LevelAt(const SoundSlice& all, VirtualTime t, VirtualTime& until) const {
    bool high = all.levelAtStart;
    for (const LineLevelEvent& level : all.levels) {
      if (level.at <= t) {
        high = level.high;
      } else {
        until = std::min(until, level.at);
        break;
      }
    }
    for (const BitStreamEvent& stream : all.streams) {
      if (stream.End() <= t) continue;
      if (stream.start > t) {
        until = std::min(until, stream.start);
        break;
      }
      auto bit = static_cast<std::size_t>((t - stream.start) / stream.period);
      until = std::min(until, stream.start + static_cast<VirtualTime>(bit + 1) * stream.period);
      return stream.Bit(bit);
    }
    return high;
  }

  void ConeTo(const SoundSlice& all, VirtualTime target) {
    while (now_ < target) {
      VirtualTime until = target;
      double level = LevelAt(all, now_, until) ? 1.0 : 0.0;
      double seconds = ToSeconds(until - now_);
      for (int k = 0; k < 4; ++k) {
        Complex decay = std::exp(pole_[k] * seconds);
        state_[k] = decay * state_[k] + (decay - 1.0) / pole_[k] * level;
      }
      now_ = until;
    }
  }

  int rate_;
  Complex pole_[4], residue_[4], state_[4] = {};
  VirtualTime now_ = 0;
};

std::vector<std::uint8_t> SpeechLine() {
  std::ifstream in(PIMU_SOURCE_DIR "/data/TON_4BR/SAY_0301.ton", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  constexpr std::size_t kHeader = 7;
  return bytes.size() > kHeader ? std::vector<std::uint8_t>(bytes.begin() + kHeader, bytes.end())
                                : std::vector<std::uint8_t>{};
}

// Says the line as the player does, in chunks with the interrupts held; answers the end.
VirtualTime Say(Sound& sound, VirtualTime t, const std::vector<std::uint8_t>& line,
                VirtualTime period) {
  constexpr std::size_t kChunk = 2048;
  for (std::size_t at = 0; at < line.size(); at += kChunk) {
    std::size_t n = std::min(kChunk, line.size() - at);
    sound.HoldInterrupts(t);
    sound.PlayBits(t, line.data() + at, n, period);
    t += static_cast<VirtualTime>(n) * 8 * period;
    sound.ReleaseInterrupts(t);
    t += 3 * kMs;  // the mouth moves between chunks
  }
  return t;
}

struct Case {
  const char* name;
  int rate;
  VirtualTime bitPeriod;  // of the speech line; 0 for none
  const char* tune;       // "" for none
  std::size_t block;      // the renderer's calls, in samples
  double blipHertz = 0;   // blips shorter than two ramps after the tune, at this pitch; 0 for none
};

TEST(AudioRenderAgainstThePlainFormulas, TunesAndSpeechComeOutTheSameToWithinRounding) {
  const std::vector<std::uint8_t> line = SpeechLine();
  ASSERT_GT(line.size(), 4096u) << "the speech sample is missing";
  const Case cases[] = {
      {"the title tune", 48000, 0, "MB T120 O2L16cdefgabO3c O2baO3cO2agdag fdgfecfe", 480},
      {"a speech line at 44.1 kbit", 48000, kNanosPerSecond / 44'100, "", 1024},
      // Several bit edges fall within every sample.
      {"a speech line at a fast machine's rate", 48000, 7'919, "", 137},
      {"music, then speech, at 44.1 kHz", 44100, 30'000, "MF T200 O3L32cegO4c", 333},
      // Every ramp is cut by the end of a block, and every note starts and stops inside one.
      {"the title tune in blocks shorter than a ramp", 48000, 0, "MF T120 O2L16cdefgabO3c", 53},
      // The ramps meet in the middle; at 15 kHz no sample lies clear of the square's steps.
      {"blips shorter than two ramps", 48000, 0, "", 480, 700},
      {"high blips shorter than two ramps", 48000, 0, "", 333, 15'000},
  };
  for (const Case& c : cases) {
    Sound sound;
    VirtualTime end = 0;
    if (*c.tune) end = sound.PlayMusic(0, c.tune);
    for (int n = 0; c.blipHertz > 0 && n < 20; ++n) {
      end = sound.SoundTone(end + kMs + n * 37'111, c.blipHertz, 0.05);
    }
    if (c.bitPeriod > 0) end = Say(sound, end + 20 * kMs, line, c.bitPeriod);
    // A click through the port after it all.
    sound.WriteSpeakerPort(end + 10 * kMs, 0x32);
    sound.WriteSpeakerPort(end + 11 * kMs, 0x30);
    end += 100 * kMs;

    auto count = static_cast<std::size_t>(end * c.rate / kNanosPerSecond);
    std::vector<float> plain = PlainRendering(c.rate).Render(sound.Timeline(), count);
    AudioRenderer renderer(c.rate);
    std::vector<float> rendered(count);
    for (std::size_t at = 0; at < count; at += c.block) {
      renderer.Render(sound.Timeline(), rendered.data() + at, std::min(c.block, count - at));
    }
    double worst = 0, loudest = 0;
    for (std::size_t i = 0; i < count; ++i) {
      worst = std::max(worst, double(std::fabs(rendered[i] - plain[i])));
      loudest = std::max(loudest, double(std::fabs(plain[i])));
    }
    EXPECT_GT(loudest, 0.1) << c.name << ": something sounds";
    EXPECT_LT(worst, 1e-6) << c.name;
  }
}

}  // namespace
}  // namespace pimu
