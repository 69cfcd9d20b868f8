#include "hosts/page/pushed_sound.h"

#include <algorithm>

namespace pimu {

PushedSound::PushedSound(int rate, int bufferFrames, VirtualTime start)
    : renderer_(rate, start),
      rate_(rate),
      start_(start),
      bufferTime_(static_cast<VirtualTime>(bufferFrames) * kNanosPerSecond / rate) {}

void PushedSound::RenderUpTo(const SoundTimeline& timeline, VirtualTime now,
                             std::vector<float>& out) {
  // Whole seconds apart, so that a page left open for days does not overflow.
  std::int64_t since = std::max<std::int64_t>(now - start_, 0);
  std::int64_t due =
      since / kNanosPerSecond * rate_ + since % kNanosPerSecond * rate_ / kNanosPerSecond;
  out.assign(static_cast<std::size_t>(std::max<std::int64_t>(due - rendered_, 0)), 0.0f);
  if (out.empty()) return;
  renderer_.Render(timeline, out.data(), out.size());
  rendered_ = due;
}

void PushedSound::Played(std::int64_t samples, std::int64_t wallNanos) {
  played_ = std::clamp<std::int64_t>(samples, 0, rendered_);
  reportWall_ = wallNanos;
}

std::optional<VirtualTime> PushedSound::PlayingAt(std::int64_t wallNanos) const {
  if (!reportWall_ || wallNanos - *reportWall_ > kStale) return std::nullopt;
  // Between reports the player goes on at one sample a sample, but never past what it was given.
  std::int64_t since = std::max<std::int64_t>(wallNanos - *reportWall_, 0);
  std::int64_t playing = std::min(played_ + since * rate_ / kNanosPerSecond, rendered_);
  return start_ + playing / rate_ * kNanosPerSecond + playing % rate_ * kNanosPerSecond / rate_;
}

}  // namespace pimu
