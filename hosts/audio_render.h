#pragma once
// Turns the sound timeline into samples (mono, floats in [-1, 1]).
//
// Tones are squares softened for today's speakers: band-limited edges, a light low-pass, and
// short ramps at both ends so that no note starts or stops with a click. Tones above 20 kHz
// (the old way of asking BASIC for silence) stay silent. The 1-bit line goes through the
// speaker cone (speaker_cone.h), then loses its DC (the line rests at one level between
// chunks), and is scaled to leave headroom. Tones and streams are simply added: they never
// sound together, since interrupts are held while a stream plays.
//
// The renderer pulls: each call renders the next samples, reading from the timeline only what
// plays in that stretch, so an audio callback may call it while the game adds to the timeline.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "hosts/speaker_cone.h"
#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

class AudioRenderer {
 public:
  static constexpr int kRate = 48000;
  // The levels put the speech within about 4 dB of the music (the title music's RMS comes to
  // about 0.21, the speech's to about 0.13) and keep the loudest line click below full scale.
  static constexpr double kToneAmplitude = 0.22;
  static constexpr double kLineGain = 0.9;
  // The small cone gives nothing below its bass: the line's DC and its slow swings between rest
  // and the speech level are taken out above the voice's own high-pass.
  static constexpr double kDcBlockHertz = 80;
  static constexpr double kRampSeconds = 0.002;

  // The first sample rendered is the one at virtual time start.
  explicit AudioRenderer(int rate = kRate, VirtualTime start = 0);

  // Renders the next count samples.
  void Render(const SoundTimeline& timeline, float* out, std::size_t count);
  // Virtual time of the next sample to be rendered.
  VirtualTime Position() const { return TimeOf(done_); }
  // Nothing over before this time is read again: the timeline may be pruned up to here.
  VirtualTime KeepFrom() const { return coneTime_; }
  int Rate() const { return rate_; }

 private:
  class SampleClock;
  VirtualTime TimeOf(std::int64_t sample) const;
  // The line has been at this level for a long time.
  void RestAt(bool high);
  bool TonesQuiet(const SoundSlice& slice) const;
  bool LineQuiet(const SoundSlice& slice) const;
  // How many of the block's count samples, the first of them sample first, sound before t.
  std::size_t SamplesBefore(VirtualTime t, std::int64_t first, std::size_t count) const;
  // Writes the tones into out, clipped to full scale if clip.
  void RenderTones(const SoundSlice& slice, std::int64_t first, float* out, std::size_t count,
                   bool clip);
  void AddTone(const ToneEvent& tone, std::int64_t first, std::size_t count);
  // The low-pass from signal_ into out, clipped to +-ceiling.
  void Smooth(float* out, std::size_t count, float ceiling);
  void AddLine(const SoundSlice& slice, std::int64_t first, float* out, std::size_t count);
  // The line's next sample, from the cone through the DC blocker.
  float LineSample();
  // The stream in which the whole stretch from the cone's time to target lies, if any.
  const BitStreamEvent* StreamThrough(const SoundSlice& slice, VirtualTime target);
  // Renders the line from sample i on while its stretches lie in the stream; answers where it
  // stopped.
  std::size_t FollowStream(const BitStreamEvent& stream, SampleClock& clock, float* out,
                           std::size_t i, std::size_t count);
  void AdvanceCone(const SoundSlice& slice, VirtualTime target);
  // Within the stream at coneTime_: the bit there and, in bitEnd_, where the run of equal bits
  // it begins ends (not beyond target).
  bool RunAt(const BitStreamEvent& stream, VirtualTime target);

  int rate_;
  VirtualTime start_;
  std::int64_t done_ = 0;
  SoundSlice slice_;  // kept from call to call for its storage

  double toneSmoothing_;  // one-pole low-pass over the tone signal
  double toneState_ = 0;
  std::vector<double> signal_;
  // Where the last tone rendered stood when its block ended, so that a tone goes on in the
  // next block exactly as if the two blocks had been one.
  struct TonePhase {
    VirtualTime start = -1;
    double hertz = 0;
    std::int64_t nextSample = -1;
    double phase = 0;
  } tonePhase_;

  SpeakerCone cone_;
  VirtualTime coneTime_;
  bool lineLevel_ = false;
  std::size_t streamIndex_ = 0, levelIndex_ = 0;  // positions within the current slice
  // The bit of a stream the cone is in: which stream, which bit, where that bit ends.
  VirtualTime bitStream_ = -1;
  std::size_t bit_ = 0;
  VirtualTime bitEnd_ = 0;
  double dcPole_;
  double dcLastIn_ = 0, dcLastOut_ = 0;
};

// Renders everything from time 0 up to end (the headless backend's WAV output).
std::vector<float> RenderAll(const SoundTimeline& timeline, VirtualTime end,
                             int rate = AudioRenderer::kRate);
// The same, written block by block into a WAV file, so that long runs need little memory.
void RenderToWav(const SoundTimeline& timeline, VirtualTime end, const std::filesystem::path& path,
                 int rate = AudioRenderer::kRate);

}  // namespace pimu
