#pragma once
// The page's sound over a whole run: it begins once the page may sound (after the first click or
// key) and something was shown or heard, so the silent start that runs unpaced fills no queue.
// After two seconds of quiet the player goes to sleep (the browser's audio thread would wake
// every few milliseconds for silence) and nothing is handed to it; as soon as the game has
// written the next sound, the player wakes and plays from where the game's clock says the sound
// heard now stands, a little before the new sound, so none of it is cut.
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/page/pushed_sound.h"
#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

// The page's player as the sound drives it.
class PagePlayer {
 public:
  struct Report {
    std::int64_t played = 0;     // samples played since the page was opened
    std::int64_t wallNanos = 0;  // when the player said so
  };

  virtual ~PagePlayer() = default;
  // The player's sample rate; 0 while the page may not sound yet.
  virtual int Rate() = 0;
  // How many samples the player asks for at a time.
  virtual int Block() = 0;
  // Every sample handed over since the page was opened (runs before this one included).
  virtual std::int64_t Pushed() = 0;
  virtual void Push(const std::vector<float>& samples) = 0;
  // The player's last report; nothing before the first.
  virtual std::optional<Report> Played() = 0;
  // Goes to sleep: what the player still holds counts as played and is dropped.
  virtual void Sleep() = 0;
  virtual void Wake() = 0;
};

class PageSound {
 public:
  explicit PageSound(PagePlayer& player) : player_(player) {}

  // The game's sound is final up to virtual time now, at wall time wall; shown: a picture has
  // been shown. Returns the clock of the sound heard, null while the player plays nothing.
  const AudioClock* Play(const SoundTimeline& timeline, VirtualTime now, std::int64_t wall,
                         bool shown);
  bool Asleep() const { return started_ && !sound_; }

 private:
  void Open(int rate, VirtualTime start, std::int64_t wall);

  PagePlayer& player_;
  std::optional<PushedSound> sound_;
  std::vector<float> samples_;
  bool started_ = false;
  std::int64_t playedBefore_ = 0;  // what the player had been handed when this sound opened
  std::int64_t openedWall_ = 0;
  VirtualTime lastSoundEnd_ = 0;
  // While asleep: everything before quietFrom_ was played by quietWall_.
  VirtualTime quietFrom_ = 0;
  std::int64_t quietWall_ = 0;
};

}  // namespace pimu
