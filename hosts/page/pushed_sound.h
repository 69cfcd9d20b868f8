#pragma once
// The sound as a page plays it: the game renders the timeline up to the present moment (it is
// final only up to there) and hands the samples to the page's player, which plays them in order
// and reports now and then how many it has played. Pacing the game by that report keeps virtual
// time a little ahead of the sound heard, as on the desktop.
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/audio_clock.h"
#include "hosts/audio_render.h"
#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

class PushedSound final : public AudioClock {
 public:
  // How far ahead of the playing position the game runs beyond what the player buffers: the
  // page hands samples over only between the game's pauses.
  static constexpr VirtualTime kMargin = 50'000'000;

  // The first sample is the one at virtual time start; the player asks for blocks of
  // bufferFrames samples.
  PushedSound(int rate, int bufferFrames, VirtualTime start);

  // The samples from the last call up to now (nothing when now is not later).
  void RenderUpTo(const SoundTimeline& timeline, VirtualTime now, std::vector<float>& out);
  // The player has played this many of the samples rendered here, reported at wall time
  // wallNanos (fewer than none while it still plays what came before).
  void Played(std::int64_t samples, std::int64_t wallNanos);
  // The virtual time of the sound being played at wallNanos; nothing without a recent report.
  std::optional<VirtualTime> PlayingAt(std::int64_t wallNanos) const override;
  VirtualTime Lead() const override { return bufferTime_ + kMargin; }
  // The timeline may be pruned before this time.
  VirtualTime KeepFrom() const override { return renderer_.KeepFrom(); }
  int Rate() const { return rate_; }

 private:
  AudioRenderer renderer_;
  int rate_;
  VirtualTime start_;
  VirtualTime bufferTime_;
  std::int64_t rendered_ = 0;
  std::int64_t played_ = 0;
  std::optional<std::int64_t> reportWall_;
};

}  // namespace pimu
