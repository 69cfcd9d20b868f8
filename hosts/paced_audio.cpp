/*
 * Renders as many samples as the limit permits, fills the rest of the buffer with a decaying tail,
 * and records under the mutex which stretch of virtual time the fill covered, from which PlayingAt
 * estimates the position.
 */
#include "hosts/paced_audio.h"

#include <algorithm>
#include <cmath>

namespace pimu {

PacedAudio::PacedAudio(int rate, std::size_t bufferFrames, VirtualTime start)
    : renderer_(rate, start),
      rate_(rate),
      start_(start),
      bufferTime_(static_cast<VirtualTime>(bufferFrames) * kNanosPerSecond / rate),
      rampLength_(static_cast<std::size_t>(kRampSeconds * rate)),
      fade_(static_cast<float>(std::exp(-1.0 / (kFadeSeconds * rate)))) {
  keepFrom_.store(start, std::memory_order_release);
}

void PacedAudio::Fill(const SoundTimeline& timeline, float* out, std::size_t frames,
                      std::int64_t wallNanos) {
  VirtualTime from = renderer_.Position();
  VirtualTime limit = limit_.load(std::memory_order_acquire);
  // At 48,000 Hz a limit 10 ms past start_ permits 480 samples; with 400 already rendered, 80 are
  // ready.
  std::int64_t ready =
      std::max<std::int64_t>(limit - start_, 0) * rate_ / kNanosPerSecond - rendered_;
  std::size_t n = static_cast<std::size_t>(
      std::clamp<std::int64_t>(ready, 0, static_cast<std::int64_t>(frames)));
  if (n > 0) {
    renderer_.Render(timeline, out, n);
    rendered_ += static_cast<std::int64_t>(n);
    // rampLeft_ lasts across calls, so a fade-in longer than one buffer continues in the next
    // fill.
    for (std::size_t i = 0; i < n && rampLeft_ > 0; ++i, --rampLeft_) {
      out[i] *= static_cast<float>(rampLength_ - rampLeft_) / static_cast<float>(rampLength_);
    }
    lastOut_ = out[n - 1];
  }
  if (n < frames) {
    // Decaying from the last sample put out, instead of jumping to zero, avoids a click.
    for (std::size_t i = n; i < frames; ++i) {
      lastOut_ *= fade_;
      out[i] = lastOut_;
    }
    rampLeft_ = rampLength_;
  }
  keepFrom_.store(renderer_.KeepFrom(), std::memory_order_release);
  std::lock_guard lock(fillMutex_);
  filled_ = true;
  fillWall_ = wallNanos;
  fillFrom_ = from;
  fillTo_ = renderer_.Position();
}

std::optional<VirtualTime> PacedAudio::PlayingAt(std::int64_t wallNanos) const {
  std::lock_guard lock(fillMutex_);
  if (!filled_ || wallNanos - fillWall_ > kStale) return std::nullopt;
  // Stopping at fillTo_ holds the position still after a short fill.
  return std::min(fillFrom_ + std::max<std::int64_t>(wallNanos - fillWall_, 0), fillTo_);
}

}  // namespace pimu
