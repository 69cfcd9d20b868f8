/*
 * Keeps three queues of sound events, one per kind, each sorted by start time, and copies out
 * whatever overlaps a requested stretch. Adding inserts in order and then trims to the capacity,
 * oldest first. The public methods take the mutex themselves and it is not recursive, so Trim
 * relies on its caller holding it, and Slice leaves the locking to SliceInto.
 */
#include "pc/sound_timeline.h"

#include <algorithm>

namespace pimu {
namespace {

// An event goes after those with an equal key, so of two level changes at the same time the later
// call wins when a slice is read.
template <typename Container, typename Event, typename Key>
void InsertInOrder(Container& events, Event event, Key key) {
  auto at = std::upper_bound(events.begin(), events.end(), key(event),
                             [&](VirtualTime t, const auto& e) { return t < key(e); });
  events.insert(at, std::move(event));
}

}  // namespace

void SoundTimeline::AddTone(const ToneEvent& tone) {
  if (tone.end <= tone.start) return;
  std::lock_guard lock(mutex_);
  InsertInOrder(tones_, tone, [](const ToneEvent& e) { return e.start; });
  Trim();
}

void SoundTimeline::AddStream(BitStreamEvent stream) {
  if (stream.bitCount == 0 || stream.period <= 0 || !stream.bits) return;
  std::lock_guard lock(mutex_);
  InsertInOrder(streams_, std::move(stream), [](const BitStreamEvent& e) { return e.start; });
  Trim();
}

void SoundTimeline::AddLevel(LineLevelEvent level) {
  std::lock_guard lock(mutex_);
  InsertInOrder(levels_, level, [](const LineLevelEvent& e) { return e.at; });
  Trim();
}

// Looking at the back is enough because tones are sorted and do not overlap. With tones 0-10 and
// 10-20, t = 5 removes the second and ends the first at 5.
void SoundTimeline::CutTonesAt(VirtualTime t) {
  std::lock_guard lock(mutex_);
  while (!tones_.empty() && tones_.back().start >= t) tones_.pop_back();
  if (!tones_.empty() && tones_.back().end > t) tones_.back().end = t;
}

SoundSlice SoundTimeline::Slice(VirtualTime from, VirtualTime to) const {
  SoundSlice slice;
  SliceInto(from, to, slice);
  return slice;
}

void SoundTimeline::SliceInto(VirtualTime from, VirtualTime to, SoundSlice& slice) const {
  slice.tones.clear();
  slice.streams.clear();
  slice.levels.clear();
  std::lock_guard lock(mutex_);
  for (const ToneEvent& tone : tones_) {
    if (tone.start >= to) break;
    if (tone.end > from) slice.tones.push_back(tone);
  }
  for (const BitStreamEvent& stream : streams_) {
    if (stream.start >= to) break;
    if (stream.End() > from) slice.streams.push_back(stream);
  }
  // The last change at or before from decides the starting level; prunedLevel_ serves when none is
  // kept. A change exactly at from is folded into levelAtStart and not listed again.
  slice.levelAtStart = prunedLevel_;
  for (const LineLevelEvent& level : levels_) {
    if (level.at >= to) break;
    if (level.at <= from) {
      slice.levelAtStart = level.high;
    } else {
      slice.levels.push_back(level);
    }
  }
}

void SoundTimeline::PruneBefore(VirtualTime t) {
  std::lock_guard lock(mutex_);
  while (!tones_.empty() && tones_.front().end <= t) tones_.pop_front();
  while (!streams_.empty() && streams_.front().End() <= t) streams_.pop_front();
  // A dropped change leaves its level in prunedLevel_, so later slices still start from it.
  while (!levels_.empty() && levels_.front().at <= t) {
    prunedLevel_ = levels_.front().high;
    levels_.pop_front();
  }
}

void SoundTimeline::SetCapacity(std::size_t maxEventsPerKind) {
  std::lock_guard lock(mutex_);
  capacity_ = maxEventsPerKind;
  Trim();
}

void SoundTimeline::Trim() {
  // kUnbounded is 0, so without this return the loops would empty all three queues.
  if (capacity_ == kUnbounded) return;
  while (tones_.size() > capacity_) tones_.pop_front();
  while (streams_.size() > capacity_) streams_.pop_front();
  while (levels_.size() > capacity_) {
    prunedLevel_ = levels_.front().high;
    levels_.pop_front();
  }
}

VirtualTime SoundTimeline::LastEnd() const {
  std::lock_guard lock(mutex_);
  VirtualTime end = 0;
  if (!tones_.empty()) end = std::max(end, tones_.back().end);
  if (!streams_.empty()) end = std::max(end, streams_.back().End());
  return end;
}

std::vector<ToneEvent> SoundTimeline::Tones() const {
  std::lock_guard lock(mutex_);
  return {tones_.begin(), tones_.end()};
}

std::vector<BitStreamEvent> SoundTimeline::Streams() const {
  std::lock_guard lock(mutex_);
  return {streams_.begin(), streams_.end()};
}

}  // namespace pimu
