#include "platform/headless/headless_backend.h"

#include "platform/audio_render.h"

namespace pimu {
namespace {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::filesystem::path audioFile) : audioFile_(std::move(audioFile)) {}

  // Virtual time is all there is: nothing to wait for, nothing to show.
  void OnTime(Machine&) override {}

  void Finish(Machine& machine) override {
    if (audioFile_.empty()) return;
    RenderToWav(machine.sound().Timeline(), machine.Now(), audioFile_);
  }

 private:
  std::filesystem::path audioFile_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(std::filesystem::path audioFile) {
  return std::make_unique<HeadlessBackend>(std::move(audioFile));
}

}  // namespace pimu
