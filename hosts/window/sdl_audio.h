#pragma once
// The audio device: 48 kHz mono floats in buffers of about 4,096 frames (85 ms: the device's
// thread wakes 12 times a second, not 23 or 47; each wake of a thread costs more than rendering
// the buffer), filled by PacedAudio from the backend's copy of the sound timeline. It may be
// closed while nothing sounds (the device's thread would wake every buffer for silence) and
// opened again at the next sound. Without a device the game runs silent.
#include <cstdint>
#include <memory>

#include "hosts/paced_audio.h"
#include "hosts/timeline_mirror.h"

namespace pimu {

class AudioDevice {
 public:
  static constexpr int kFrames = 4096;

  explicit AudioDevice(const TimelineMirror& mirror);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default device, to play the copy from virtual time from on. A device that could
  // not be opened once is not asked again.
  void Open(VirtualTime from);
  // The game has written the sound up to limit. The device starts playing once a whole buffer
  // and the margin are written, so its first fills find everything they need.
  void SetLimit(VirtualTime limit);
  void Close();
  bool Available() const { return available_; }
  // Null while closed.
  PacedAudio* Paced() { return paced_.get(); }

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void GiveUp();

  const TimelineMirror& mirror_;
  std::unique_ptr<PacedAudio> paced_;
  std::uint32_t device_ = 0;
  bool available_ = true;
  bool playing_ = false;
  VirtualTime from_ = 0;
};

}  // namespace pimu
