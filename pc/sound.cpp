#include "pc/sound.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace pimu {
namespace {

constexpr double kTicksPerSecond = 18.2;

}  // namespace

VirtualTime Sound::PlayMusic(VirtualTime now, std::string_view text) {
  ParsedMusic parsed = ParseMusicString(text, music_);
  music_ = parsed.state;
  VirtualTime t = now;
  for (const MusicNote& note : parsed.notes) {
    t = Enqueue(t, note.hertz, note.duration, note.sounding, note.background);
  }
  return t;
}

VirtualTime Sound::SoundTone(VirtualTime now, double hertz, double ticks) {
  // A length of 0 or less queues nothing (BASIC would stop the sounding tone instead).
  if (!(ticks > 0)) return now;
  auto duration = static_cast<VirtualTime>(ticks / kTicksPerSecond * 1e9);
  return Enqueue(now, hertz, duration, duration, music_.background);
}

int Sound::QueuedNotes(VirtualTime now) const {
  VirtualTime queueNow = QueueTime(now);
  return static_cast<int>(std::count_if(queue_.begin(), queue_.end(),
                                        [&](const Queued& e) { return e.end > queueNow; }));
}

void Sound::DropPlayed(VirtualTime queueNow) {
  while (!queue_.empty() && queue_.front().end <= queueNow) queue_.pop_front();
}

VirtualTime Sound::Enqueue(VirtualTime now, double hertz, VirtualTime duration,
                           VirtualTime sounding, bool background) {
  // Calls made while interrupts are held see the queue standing still; their answer assumes
  // the hold ends at once.
  VirtualTime queueNow = QueueTime(now);
  DropPlayed(queueNow);
  VirtualTime ready = queueNow;
  if (background && queue_.size() >= static_cast<std::size_t>(kQueueCapacity)) {
    // A full queue: wait until the oldest entry has played and made room.
    ready = queue_[queue_.size() - kQueueCapacity].end;
    DropPlayed(ready);
  }
  Queued entry;
  entry.start = queue_.empty() ? ready : std::max(ready, queue_.back().end);
  entry.end = entry.start + std::max<VirtualTime>(duration, 0);
  entry.soundEnd = entry.start + std::clamp<VirtualTime>(sounding, 0, duration);
  entry.hertz = hertz;
  queue_.push_back(entry);
  if (!held_) Record(entry);
  VirtualTime goOn = background ? ready : entry.end;
  return goOn + (now - queueNow);
}

void Sound::Record(const Queued& entry) {
  // Tones below the speaker's lowest keep their time in the queue but stay silent.
  if (entry.hertz < kLowestHertz || entry.soundEnd <= entry.start) return;
  timeline_.AddTone({entry.start, entry.soundEnd, entry.hertz});
}

void Sound::WriteSpeakerPort(VirtualTime now, int value) {
  port_ = value & 0xFF;
  if ((port_ & 1) == 0) timeline_.AddLevel({now, (port_ & 2) != 0});
}

void Sound::HoldInterrupts(VirtualTime now) {
  if (held_) return;
  DropPlayed(now);
  held_ = true;
  heldSince_ = now;
  // The sounding note stops here; what follows is put back when the hold ends.
  for (Queued& entry : queue_) {
    if (entry.start < now) entry.soundEnd = std::min(entry.soundEnd, now);
  }
  timeline_.CutTonesAt(now);
}

void Sound::ReleaseInterrupts(VirtualTime now) {
  if (!held_) return;
  held_ = false;
  VirtualTime held = std::max<VirtualTime>(now - heldSince_, 0);
  for (Queued& entry : queue_) {
    entry.end += held;
    if (entry.start >= heldSince_) {
      entry.start += held;
      entry.soundEnd += held;
      Record(entry);
    }
  }
}

void Sound::PlayBits(VirtualTime now, const std::uint8_t* data, std::size_t count,
                     VirtualTime bitPeriod) {
  if (count == 0 || bitPeriod <= 0) return;
  BitStreamEvent stream;
  stream.start = now;
  stream.period = bitPeriod;
  stream.bitCount = count * 8;
  stream.bits = std::make_shared<const std::vector<std::uint8_t>>(data, data + count);
  // The player ends by disconnecting the speaker: the line drops to rest.
  timeline_.AddLevel({stream.End(), false});
  timeline_.AddStream(std::move(stream));
  port_ &= ~3;
}

}  // namespace pimu
