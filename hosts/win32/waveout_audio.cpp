/*
 * Keeps a fixed set of sample blocks going round between the fill callback and the waveOut device.
 * Open queues them all on the caller's thread and only then starts its own, which refills each
 * block the device has marked done. The callback and the buffers are thus used by one thread at a
 * time without a lock, as long as Close joins the thread before it takes the device down.
 */
#include "hosts/win32/waveout_audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pimu {
namespace {

constexpr int kBitsPerSample = 16;
constexpr float kFullScale = 32767.0f;
// The longest the thread sleeps without looking whether it should stop.
constexpr DWORD kLookEvery = 100;

std::int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool WaveOutDevice::Open(int rate, std::size_t frames, Fill fill) {
  if (device_) return true;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = kBitsPerSample;
  // One channel of 16 bits makes 2 bytes a frame, so 48000 frames a second are 96000 bytes.
  format.nBlockAlign = format.nChannels * kBitsPerSample / 8;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  ready_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const MMRESULT result = ::waveOutOpen(&device_, WAVE_MAPPER, &format,
                                        reinterpret_cast<DWORD_PTR>(ready_), 0, CALLBACK_EVENT);
  if (result != MMSYSERR_NOERROR) {
    failure_ = result == WAVERR_BADFORMAT
                   ? "das Ger\xC3\xA4t nimmt 48 kHz nicht"
                   : "kein Ger\xC3\xA4t (waveOut " + std::to_string(result) + ")";
    device_ = nullptr;
    ::CloseHandle(ready_);
    ready_ = nullptr;
    return false;
  }
  fill_ = std::move(fill);
  frames_ = frames;
  // The headers keep raw pointers into these vectors, so they must not be resized while the device
  // is open.
  samples_.assign(kBuffers, std::vector<std::int16_t>(frames));
  rendered_.assign(frames, 0.0f);
  for (int i = 0; i < kBuffers; ++i) {
    headers_[i] = WAVEHDR{};
    headers_[i].lpData = reinterpret_cast<LPSTR>(samples_[i].data());
    headers_[i].dwBufferLength = static_cast<DWORD>(frames * sizeof(std::int16_t));
    ::waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
  }
  stop_ = false;
  for (int i = 0; i < kBuffers; ++i) Queue(static_cast<std::size_t>(i));
  thread_ = std::thread([this] { Run(); });
  return true;
}

void WaveOutDevice::Queue(std::size_t buffer) {
  fill_(rendered_.data(), frames_, SteadyNanos());
  std::vector<std::int16_t>& out = samples_[buffer];
  for (std::size_t i = 0; i < frames_; ++i) {
    out[i] =
        static_cast<std::int16_t>(std::lround(std::clamp(rendered_[i], -1.0f, 1.0f) * kFullScale));
  }
  // Cleared so that Run does not take the block for a finished one while it is still queued.
  headers_[buffer].dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
  ::waveOutWrite(device_, &headers_[buffer], sizeof(WAVEHDR));
}

void WaveOutDevice::Run() {
  while (!stop_) {
    ::WaitForSingleObject(ready_, kLookEvery);
    // The event resets itself after one wait, and several buffers may have come back by then, so
    // one wake looks at all the headers.
    for (int i = 0; i < kBuffers && !stop_; ++i) {
      if (headers_[i].dwFlags & WHDR_DONE) Queue(static_cast<std::size_t>(i));
    }
  }
}

void WaveOutDevice::Close() {
  if (!device_) return;
  // Set before the event, so the woken thread sees it and need not sleep out kLookEvery.
  stop_ = true;
  ::SetEvent(ready_);
  if (thread_.joinable()) thread_.join();
  ::waveOutReset(device_);
  for (WAVEHDR& header : headers_) ::waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
  ::waveOutClose(device_);
  // A null device makes a second Close, such as the destructor's, do nothing.
  device_ = nullptr;
  ::CloseHandle(ready_);
  ready_ = nullptr;
}

}  // namespace pimu
