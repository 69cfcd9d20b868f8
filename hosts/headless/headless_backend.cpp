#include "hosts/headless/headless_backend.h"

#include "hosts/audio_render.h"

namespace pimu {
namespace {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::filesystem::path audioFile) : audioFile_(std::move(audioFile)) {}

  // Virtual time is all there is: nothing to wait for, nothing to show. Without an audio file the
  // sounds already played are forgotten, so a long run needs little memory.
  void OnTime(MachineFeed& machine) override {
    if (!audioFile_.empty()) return;
    VirtualTime now = machine.Now();
    if (now - lastPrune_ < kPruneEvery) return;
    lastPrune_ = now;
    machine.sound().Timeline().PruneBefore(now - kPruneEvery);
  }

  void Finish(MachineFeed& machine) override {
    if (audioFile_.empty()) return;
    RenderToWav(machine.sound().Timeline(), machine.Now(), audioFile_);
  }

 private:
  static constexpr VirtualTime kPruneEvery = 10 * kNanosPerSecond;
  std::filesystem::path audioFile_;
  VirtualTime lastPrune_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(std::filesystem::path audioFile) {
  return std::make_unique<HeadlessBackend>(std::move(audioFile));
}

}  // namespace pimu
