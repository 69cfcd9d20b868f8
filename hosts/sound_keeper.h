#pragma once
// The game's sound timeline as a host keeps it. Sound played long ago is forgotten now and then,
// so a long run needs little memory; a run that writes an --audio file keeps all of it and
// writes the file at its end. The same in every host that can write files.
#include <filesystem>

#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

class SoundKeeper {
 public:
  // Sound is forgotten at most this often, and only what ended this long before the present.
  static constexpr VirtualTime kPruneEvery = kNanosPerSecond;

  explicit SoundKeeper(std::filesystem::path audioFile) : audioFile_(std::move(audioFile)) {}

  // At virtual time now: forgets the sound before keepFrom (at most now - kPruneEvery), unless
  // the whole run is to be written.
  void Forget(SoundTimeline& timeline, VirtualTime now, VirtualTime keepFrom);
  // The run ended at now: writes the file, when one was asked for. Throws std::runtime_error
  // naming the file when it cannot be written.
  void Finish(const SoundTimeline& timeline, VirtualTime now) const;

 private:
  std::filesystem::path audioFile_;
  VirtualTime lastPrune_ = 0;
};

}  // namespace pimu
