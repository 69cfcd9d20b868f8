/*
 * Feeds SDL's audio device from the mirrored sound timeline. Open leaves the device paused,
 * SetLimit starts it once enough sound is written, and from then on SDL's audio thread pulls
 * samples through Callback and PacedAudio. Open and Close can alternate until GiveUp clears
 * available_.
 */
#include "hosts/window/sdl_audio.h"

#include <SDL.h>

#include <iostream>

#include "hosts/pace_clock.h"

namespace pimu {

AudioDevice::AudioDevice(const TimelineMirror& mirror) : mirror_(mirror) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GiveUp();
}

AudioDevice::~AudioDevice() {
  Close();
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::GiveUp() {
  std::cerr << "pimu: kein Ton (" << SDL_GetError() << ")\n";
  available_ = false;
}

void AudioDevice::Open(VirtualTime from) {
  if (!available_ || device_ != 0) return;
  SDL_AudioSpec want{};
  want.freq = AudioRenderer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kFrames;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The format stays as asked; SDL converts for the device.
  std::uint32_t device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device == 0) {
    GiveUp();
    return;
  }
  // SDL may have changed the buffer size, so the fill is built from have. The device is still
  // paused: no callback runs before paced_ is set.
  paced_ = std::make_unique<PacedAudio>(have.freq, have.samples, from);
  device_ = device;
  from_ = from;
  playing_ = false;
}

void AudioDevice::SetLimit(VirtualTime limit) {
  if (device_ == 0) return;
  paced_->SetLimit(limit);
  // Counted from this opening: opened at 5 s with a lead of 100 ms, it starts at the first limit
  // of 5.1 s or more.
  if (playing_ || limit - from_ < paced_->Lead()) return;
  SDL_PauseAudioDevice(device_, 0);
  playing_ = true;
}

void AudioDevice::Close() {
  // Closing waits for the device's thread, so the fill can go afterwards.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  playing_ = false;
  paced_.reset();
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  device->paced_->Fill(device->mirror_.Copy(), reinterpret_cast<float*>(stream),
                       static_cast<std::size_t>(bytes) / sizeof(float), WallClockNanos());
}

}  // namespace pimu
