#pragma once
// The audio device: 48 kHz mono floats in buffers of about 1,024 frames, filled by PacedAudio
// from the backend's copy of the sound timeline. Without a device the game runs silent.
#include <cstdint>
#include <memory>

#include "platform/sdl/paced_audio.h"
#include "platform/sdl/timeline_mirror.h"

namespace pimu {

class AudioDevice {
 public:
  static constexpr int kFrames = 1024;

  // Opens the default device; Paced() is null when there is none.
  explicit AudioDevice(const TimelineMirror& mirror);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  PacedAudio* Paced() { return paced_.get(); }
  void Close();

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  const TimelineMirror& mirror_;
  std::unique_ptr<PacedAudio> paced_;
  std::uint32_t device_ = 0;
};

}  // namespace pimu
