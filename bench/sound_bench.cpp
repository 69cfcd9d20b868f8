// Rendering speed of the sound model: one second of speech bits, one second of music.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "hosts/audio_render.h"
#include "pc/sound.h"

namespace pimu {
namespace {

// Renders the first second of what the sound recorded in blocks of the benchmark's argument: 480
// samples (10 ms), 2,048, as the window asked before, and 4,096, as it asks now. The window keeps
// one renderer for its whole run, so making one is not timed.
void RenderFirstSecond(benchmark::State& state, const Sound& sound) {
  const auto block = static_cast<std::size_t>(state.range(0));
  std::vector<float> out(AudioRenderer::kRate);
  for (auto _ : state) {
    state.PauseTiming();
    AudioRenderer renderer;
    state.ResumeTiming();
    for (std::size_t at = 0; at < out.size(); at += block) {
      renderer.Render(sound.Timeline(), out.data() + at, std::min(block, out.size() - at));
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

// One second of 1-bit speech at 44.1 kbit as the player sends it: chunks of 2,048 bytes.
void RenderSpeechSecond(benchmark::State& state) {
  Sound sound;
  std::mt19937 random(1);
  std::vector<std::uint8_t> chunk(2048);
  for (auto& byte : chunk) byte = static_cast<std::uint8_t>(random());
  VirtualTime period = kNanosPerSecond / 44'100;
  VirtualTime t = 0;
  while (t < kNanosPerSecond) {
    sound.HoldInterrupts(t);
    sound.PlayBits(t, chunk.data(), chunk.size(), period);
    t += static_cast<VirtualTime>(chunk.size()) * 8 * period;
    sound.ReleaseInterrupts(t);
  }
  RenderFirstSecond(state, sound);
}
BENCHMARK(RenderSpeechSecond)->Arg(480)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

// One second of the title tune: sixteenths at tempo 120.
void RenderMusicSecond(benchmark::State& state) {
  Sound sound;
  sound.PlayMusic(0, "MB T120 O2L16cdefgabO3c O2baO3cO2agdag fdgfecfe");
  RenderFirstSecond(state, sound);
}
BENCHMARK(RenderMusicSecond)->Arg(480)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

// Parsing and queueing the fifteen phrases of the tune.
void QueueTunePhrases(benchmark::State& state) {
  const char* phrases[] = {"MB T120 O2L16cdefgabO3c ", "MB O2baO3cO2agdag fdgfecfe",
                           "MB dc#dc#defd cdefgabO3c", "MB dfO1abO2L8cP8",
                           "MB O2L16dedc#dO1gbO2d",    "MB fdgfecfe dfO1abO2c P8"};
  for (auto _ : state) {
    Sound sound;
    VirtualTime t = 0;
    for (int round = 0; round < 4; ++round) {
      for (const char* phrase : phrases) t = sound.PlayMusic(t, phrase);
    }
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(QueueTunePhrases)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pimu
