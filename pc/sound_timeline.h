#pragma once
// Everything the speaker does, in virtual time: square tones (notes and SoundTone), 1-bit streams
// (the speech player) and changes of the speaker line made through the port. The sound model
// writes it on the game's thread; a renderer reads it, possibly from an audio thread, so every
// call takes the timeline's lock and readers get copies (stream bits are shared, never copied).
//
// Tones never overlap one another; the events of each kind are kept in order of their start.
// The timeline grows until it is pruned (the desktop drops what it has played) or until a
// capacity set for it is reached, when the oldest events go first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "pc/virtual_time.h"

namespace pimu {

struct ToneEvent {
  VirtualTime start = 0;
  VirtualTime end = 0;
  double hertz = 0;
};

// bitCount bits, least significant bit of each byte first, each lasting period; 1 drives the
// speaker line high. The line keeps its last bit after the stream until the next level change.
struct BitStreamEvent {
  VirtualTime start = 0;
  VirtualTime period = 0;
  std::size_t bitCount = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> bits;

  VirtualTime End() const { return start + period * static_cast<VirtualTime>(bitCount); }
  bool Bit(std::size_t i) const { return ((*bits)[i / 8] >> (i % 8)) & 1; }
};

// The speaker line driven directly (port bit 0 clear) to a level from this time on.
struct LineLevelEvent {
  VirtualTime at = 0;
  bool high = false;
};

// What a renderer needs for one stretch of time.
struct SoundSlice {
  std::vector<ToneEvent> tones;         // overlapping the stretch
  std::vector<BitStreamEvent> streams;  // overlapping the stretch
  bool levelAtStart = false;            // the line level when the stretch begins
  std::vector<LineLevelEvent> levels;   // changes within the stretch
};

class SoundTimeline {
 public:
  static constexpr std::size_t kUnbounded = 0;

  void AddTone(const ToneEvent& tone);
  void AddStream(BitStreamEvent stream);
  void AddLevel(LineLevelEvent level);

  // Interrupts were held at time t: a tone sounding then stops at t and tones still to come are
  // taken out (the sound model puts them back, shifted, when the hold ends).
  void CutTonesAt(VirtualTime t);

  // Copies what plays in [from, to).
  SoundSlice Slice(VirtualTime from, VirtualTime to) const;
  // The same into slice, reusing its storage (the audio thread allocates nothing once warm).
  void SliceInto(VirtualTime from, VirtualTime to, SoundSlice& slice) const;
  // Drops everything over before t (the line level in force at t is kept).
  void PruneBefore(VirtualTime t);
  // Keeps at most this many events of each kind; kUnbounded keeps all.
  void SetCapacity(std::size_t maxEventsPerKind);

  // The end of the last recorded sound (0 when nothing was recorded).
  VirtualTime LastEnd() const;
  std::vector<ToneEvent> Tones() const;
  std::vector<BitStreamEvent> Streams() const;

 private:
  void Trim();

  mutable std::mutex mutex_;
  std::size_t capacity_ = kUnbounded;
  std::deque<ToneEvent> tones_;
  std::deque<BitStreamEvent> streams_;
  std::deque<LineLevelEvent> levels_;
  bool prunedLevel_ = false;  // level in force before the first kept level change
};

}  // namespace pimu
