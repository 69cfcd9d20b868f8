#pragma once
// A host for the host loop in tests: its wall clock moves only while the loop waits, its hand
// acts at set virtual times, and it keeps what it was shown.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "hosts/host_port.h"
#include "hosts/pace_clock.h"

namespace pimu::testing {

class FakeHost final : public HostPort {
 public:
  struct Act {
    double seconds;
    std::function<void(HostInput&)> act;
  };

  explicit FakeHost(bool placesPointer = true, HostPace pace = {})
      : placesPointer_(placesPointer), pace_(pace) {}

  HostPace Pace() const override { return pace_; }
  std::int64_t WallNanos() override { return wall; }
  void Wait(int ms) override {
    wall += std::int64_t{ms} * 1'000'000;
    ++waits;
  }
  void PollInput(HostInput& input) override {
    if (!toldPicture_) {
      input.Picture(PixelRect{0, 0, kFrameWidth, kFrameHeight}, 1);
      toldPicture_ = true;
    }
    while (nextAct_ < acts.size() && Seconds(acts[nextAct_].seconds) <= input.Now()) {
      acts[nextAct_++].act(input);
    }
  }
  void Present(const std::vector<std::uint32_t>& frame, std::optional<PixelRect>,
               VirtualTime now) override {
    shown = frame;
    ++presents;
    if (!firstLitWall && HasLight(frame)) firstLitWall = wall;
    if (onPresent) onPresent(frame, now);
  }
  const AudioClock* PlaySound(const SoundTimeline&, VirtualTime) override { return nullptr; }
  bool PlacesSystemPointer() const override { return placesPointer_; }
  bool PlaceSystemPointer(int x, int y) override {
    placedAt = {x, y};
    return true;
  }

  std::vector<Act> acts;
  std::int64_t wall = 0;
  int waits = 0;  // sleeps of any length, 0 included
  std::vector<std::uint32_t> shown;
  int presents = 0;
  std::optional<std::int64_t> firstLitWall;  // when a frame with a pixel other than black came
  std::optional<std::pair<int, int>> placedAt;
  std::function<void(const std::vector<std::uint32_t>&, VirtualTime)> onPresent;

 private:
  static bool HasLight(const std::vector<std::uint32_t>& frame) {
    for (std::uint32_t rgb : frame) {
      if (rgb != 0) return true;
    }
    return false;
  }

  bool placesPointer_;
  HostPace pace_;
  bool toldPicture_ = false;
  std::size_t nextAct_ = 0;
};

}  // namespace pimu::testing
