#include "hosts/headless/headless_backend.h"

#include "hosts/sound_keeper.h"

namespace pimu {
namespace {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::filesystem::path audioFile) : sound_(std::move(audioFile)) {}

  // Virtual time is all there is: nothing to wait for, nothing to show; only the sound played
  // is kept short.
  void OnTime(MachineFeed& machine) override {
    VirtualTime now = machine.Now();
    sound_.Forget(machine.sound().Timeline(), now, now);
  }

  void Finish(MachineFeed& machine) override {
    sound_.Finish(machine.sound().Timeline(), machine.Now());
  }

 private:
  SoundKeeper sound_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(std::filesystem::path audioFile) {
  return std::make_unique<HeadlessBackend>(std::move(audioFile));
}

}  // namespace pimu
