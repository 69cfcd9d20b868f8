// pimu_voice_roundtrip: how well the speech survives the trip through one bit and the speaker.
//   pimu_voice_roundtrip [--wav DIR] [--voice V] [--pitch N] [--wpm N] [--lift X] [--rms X]
//                        [TEXT ...]
// Each line (UTF-8; a few German lines when none are given) is made into a sample as the
// generator makes it, played through the platform's renderer (speaker cone and DC block) at
// SpeechSpeed 1, 9 and 40, and compared in the 100-4,000 Hz band with the voice that went into
// the modulator, played through the same cone and DC block at the same bit period.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "hosts/audio_render.h"
#include "hosts/speaker_cone.h"
#include "pc/costs.h"
#include "pc/cp437.h"
#include "pc/sound_timeline.h"
#include "tools/voice/band_snr.h"
#include "tools/voice/espeak.h"
#include "tools/voice/generator.h"
#include "tools/voice/scratch_folder.h"
#include "tools/voice/signal_chain.h"

namespace {

using namespace pimu;
using namespace pimu::voice;

constexpr int kRate = AudioRenderer::kRate;
constexpr double kDcBlockHertz = AudioRenderer::kDcBlockHertz;

// The reference: the modulator's input as a line level (-1..1 mapped to 0..1), held for each bit,
// through the same cone and DC block as the renderer, read at the renderer's sample times.
std::vector<double> RenderReference(const std::vector<double>& levels, VirtualTime period,
                                    std::size_t count) {
  SpeakerCone cone;
  cone.Settle(0);
  cone.Prepare(period);
  const double pole = std::exp(-2 * std::numbers::pi * kDcBlockHertz / kRate);
  double lastIn = 0, lastOut = 0;
  std::vector<double> out(count);
  VirtualTime now = 0;
  std::size_t bit = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const VirtualTime target = static_cast<VirtualTime>(i) * kNanosPerSecond / kRate;
    while (now < target) {
      const VirtualTime edge = static_cast<VirtualTime>(bit + 1) * period;
      const VirtualTime until = std::min(edge, target);
      const double level = bit < levels.size() ? (levels[bit] + 1) / 2 : 0.0;
      cone.Step(level, until - now);
      now = until;
      if (now == edge) ++bit;
    }
    const double in = cone.Output();
    lastOut = in - lastIn + pole * lastOut;
    lastIn = in;
    out[i] = AudioRenderer::kLineGain * lastOut;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // The settings may be varied here to compare voices; the generator always uses the defaults.
  VoiceSettings settings;
  std::string wavDir;
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--wav" && hasValue)
      wavDir = argv[++i];
    else if (arg == "--voice" && hasValue)
      settings.espeakVoice = argv[++i];
    else if (arg == "--pitch" && hasValue)
      settings.espeakPitch = std::stoi(argv[++i]);
    else if (arg == "--wpm" && hasValue)
      settings.espeakWordsPerMinute = std::stoi(argv[++i]);
    else if (arg == "--lift" && hasValue)
      settings.lift = std::stod(argv[++i]);
    else if (arg == "--rms" && hasValue)
      settings.targetRms = std::stod(argv[++i]);
    else
      texts.push_back(arg);
  }
  if (texts.empty())
    texts = {Cp437ToUtf8(kTestSentence), "Willst du mit mir spielen?",
             "Oh, da hast du aber gut aufgepasst!", "Jetzt bin ich dran. Ich nehme diese Spalte."};
  if (!EspeakAvailable()) {
    std::fprintf(stderr, "pimu_voice_roundtrip: espeak-ng cannot be run\n");
    return 1;
  }
  const std::filesystem::path work = MakeScratchFolder("pimu_voice_roundtrip_");
  std::printf("%s\n", settings.Describe().c_str());
  std::printf("bit rate at speed 1 / 9 / 40: %.0f / %.0f / %.0f bits a second\n", BitRateAtSpeed(1),
              BitRateAtSpeed(9), BitRateAtSpeed(40));
  std::printf("%-46s %6s %4s %6s  SNR dB at speed 1     9    40\n", "line", "sec", "P", "bytes");
  int number = 1;
  for (const std::string& text : texts) {
    SampleJob job{number, Utf8ToCp437(text), SampleFilePath(number), text, kNumberedLoadOffset};
    const Sound16 rendered = RenderWithEspeak(settings, text, work.string());
    const std::vector<double> voice = PrepareVoice(rendered, settings, job.loadOffset);
    const SampleImage image = MakeSampleImage(job, settings, rendered);
    // The bits played from the load position on; before it lies the buffer's silence.
    auto data = std::make_shared<std::vector<std::uint8_t>>(image.file.begin() + kHeaderBytes,
                                                            image.file.end());
    std::vector<double> levels(data->size() * 8, -1.0);
    std::copy(voice.begin(), voice.end(), levels.begin() + 8);

    std::printf("%-46.46s %6.2f %4d %6zu          ", text.c_str(),
                static_cast<double>(voice.size()) / BitRateAtSpeed(settings.encodeSpeed),
                image.pageCount, image.file.size());
    for (int speed : {1, 9, 40}) {
      const VirtualTime period = costs::kBitFixed + speed * costs::kBitWaitPass;
      SoundTimeline timeline;
      timeline.AddStream({0, period, data->size() * 8, data});
      const VirtualTime end = period * static_cast<VirtualTime>(data->size() * 8);
      const std::vector<float> played = RenderAll(timeline, end, kRate);
      const std::vector<double> out(played.begin(), played.end());
      const std::vector<double> ref = RenderReference(levels, period, out.size());
      std::printf(" %5.1f", BandSnrDb(ref, out, kRate, 100, 4000));
      if (!wavDir.empty()) {
        std::filesystem::create_directories(wavDir);
        const std::string base =
            wavDir + "/line" + std::to_string(number) + "_speed" + std::to_string(speed);
        WriteWav(base + "_played.wav", {static_cast<double>(kRate), out});
        WriteWav(base + "_reference.wav", {static_cast<double>(kRate), ref});
      }
    }
    std::printf("\n");
    ++number;
  }
  std::filesystem::remove_all(work);
  return 0;
}
