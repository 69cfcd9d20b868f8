#include "hosts/page/page_sound.h"

#include <algorithm>

#include "hosts/quiet_sound.h"

namespace pimu {

const AudioClock* PageSound::Play(const SoundTimeline& timeline, VirtualTime now, std::int64_t wall,
                                  bool shown) {
  lastSoundEnd_ = std::max(lastSoundEnd_, timeline.LastEnd());
  const int rate = player_.Rate();
  if (rate <= 0) return nullptr;
  if (!started_) {
    if (!shown && lastSoundEnd_ == 0) return nullptr;
    started_ = true;
    Open(rate, now, wall);
  } else {
    std::optional<VirtualTime> playing;
    if (sound_) playing = sound_->PlayingAt(wall);
    const AudioSwitch change =
        SwitchAudio(timeline, lastSoundEnd_, sound_.has_value(), playing, quietFrom_, now);
    if (change.kind == AudioSwitch::Kind::Close) {
      sound_.reset();
      quietFrom_ = change.at;
      quietWall_ = wall;
      player_.Sleep();
    } else if (change.kind == AudioSwitch::Kind::Open) {
      // While asleep the game's clock went on from the sound last heard, one virtual second a
      // wall second; from there on the player plays, so the new sound comes at its moment.
      const VirtualTime heard = quietFrom_ + (wall - quietWall_);
      Open(rate, std::min(change.at, heard), wall);
    }
  }
  if (!sound_) return nullptr;
  sound_->RenderUpTo(timeline, now, samples_);
  if (!samples_.empty()) player_.Push(samples_);
  // A report from before this sound opened tells nothing about it.
  if (std::optional<PagePlayer::Report> report = player_.Played();
      report && report->wallNanos >= openedWall_) {
    sound_->Played(report->played - playedBefore_, report->wallNanos);
  }
  return &*sound_;
}

void PageSound::Open(int rate, VirtualTime start, std::int64_t wall) {
  player_.Wake();
  sound_.emplace(rate, player_.Block(), start);
  // The player counts from its own start; a run before this one, or the quiet before a sleep,
  // went through it before.
  playedBefore_ = player_.Pushed();
  openedWall_ = wall;
}

}  // namespace pimu
