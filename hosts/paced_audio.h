#pragma once
// The sound as the audio device pulls it: each fill renders the next samples of the sound
// timeline, but never beyond the time up to which the game has written it (the limit), since a
// later call of the game may still change what plays there (a held interrupt cuts a tone). When
// the game falls behind, the output fades out and the position waits; once the game catches up
// it fades in again and carries on where it stopped, so nothing is skipped.
//
// The fill runs on the audio thread and only reads the timeline; the game thread sets the limit,
// asks where the sound is playing (the clock it paces itself by) and prunes the timeline up to
// KeepFrom.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

#include "hosts/audio_clock.h"
#include "hosts/audio_render.h"
#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

class PacedAudio final : public AudioClock {
 public:
  // The game stays this far ahead of the sound beyond one device buffer (about 113 ms in all with
  // 4,096 frames), so that each fill finds the timeline complete although the game thread is
  // held up now and then (presenting a frame, the host busy elsewhere).
  static constexpr VirtualTime kMargin = 28'000'000;
  // Fade-out time constant and fade-in length after a gap.
  static constexpr double kFadeSeconds = 0.001;
  static constexpr double kRampSeconds = 0.002;

  // The first sample is the one at virtual time start.
  PacedAudio(int rate, std::size_t bufferFrames, VirtualTime start = 0);

  // Audio thread: the next frames samples, at wall time wallNanos.
  void Fill(const SoundTimeline& timeline, float* out, std::size_t frames, std::int64_t wallNanos);

  // Game thread: the timeline is complete up to t.
  void SetLimit(VirtualTime t) { limit_.store(t, std::memory_order_release); }
  // The virtual time of the sound being played at wallNanos; nothing when no fill came lately.
  std::optional<VirtualTime> PlayingAt(std::int64_t wallNanos) const override;
  // How far ahead of the playing position the game should run.
  VirtualTime Lead() const override { return bufferTime_ + kMargin; }
  // The timeline may be pruned before this time.
  VirtualTime KeepFrom() const override { return keepFrom_.load(std::memory_order_acquire); }

 private:
  AudioRenderer renderer_;
  int rate_;
  VirtualTime start_;
  VirtualTime bufferTime_;
  std::int64_t rendered_ = 0;  // samples taken from the renderer
  float lastOut_ = 0;
  std::size_t rampLeft_ = 0;
  std::size_t rampLength_;
  float fade_;

  std::atomic<VirtualTime> limit_{0};
  std::atomic<VirtualTime> keepFrom_{0};

  mutable std::mutex fillMutex_;
  bool filled_ = false;
  std::int64_t fillWall_ = 0;
  VirtualTime fillFrom_ = 0, fillTo_ = 0;
};

}  // namespace pimu
