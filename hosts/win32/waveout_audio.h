#pragma once
// The sound device on Windows: waveOut at 48 kHz, mono, 16-bit, a few short buffers kept
// queued by a thread of its own that fills each one as the device hands it back. The fill is the
// host's: it renders the sound timeline and never calls into the game.
#include <windows.h>
// windows.h first: the other system headers build on it.
#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace pimu {

class WaveOutDevice {
 public:
  // Renders frames samples in [-1, 1] at the wall time given (nanoseconds of the steady clock).
  using Fill = std::function<void(float* out, std::size_t frames, std::int64_t wallNanos)>;
  static constexpr int kBuffers = 3;

  WaveOutDevice() = default;
  ~WaveOutDevice() { Close(); }
  WaveOutDevice(const WaveOutDevice&) = delete;
  WaveOutDevice& operator=(const WaveOutDevice&) = delete;

  // Opens the default device; false, with the reason in Failure(), when there is none.
  bool Open(int rate, std::size_t frames, Fill fill);
  // Waits for the thread; what is queued is dropped.
  void Close();
  bool IsOpen() const { return device_ != nullptr; }
  const std::string& Failure() const { return failure_; }

 private:
  void Run();
  void Queue(std::size_t buffer);

  HWAVEOUT device_ = nullptr;
  HANDLE ready_ = nullptr;  // set by the device whenever a buffer comes back
  Fill fill_;
  std::size_t frames_ = 0;
  std::vector<std::vector<std::int16_t>> samples_;
  std::vector<float> rendered_;
  WAVEHDR headers_[kBuffers]{};
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::string failure_;
};

}  // namespace pimu
