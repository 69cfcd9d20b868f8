#pragma once
// A host for the host loop in tests: its wall clock moves only while the loop waits, its hand
// acts at set virtual times (as a script) or wall times (ending a wait), and it keeps what it was
// shown: a frame of its own, drawn from the parts presented only, as a window draws it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
  // A wait ends early when the hand acts (handActs).
  void Wait(int ms) override {
    std::int64_t until = wall + std::int64_t{ms} * 1'000'000;
    if (nextHandAct_ < handActs.size()) until = std::min(until, handActs[nextHandAct_].wall);
    wall = std::max(wall, until);
    if (ms > 0) ++sleeps;
  }
  void PollInput(HostInput& input) override {
    if (!toldPicture_) {
      input.Picture(PixelRect{0, 0, kFrameWidth, kFrameHeight}, 1);
      toldPicture_ = true;
    }
    while (nextAct_ < acts.size() && Seconds(acts[nextAct_].seconds) <= input.Now()) {
      acts[nextAct_++].act(input);
    }
    while (nextHandAct_ < handActs.size() && handActs[nextHandAct_].wall <= wall) {
      handActs[nextHandAct_++].act(input);
    }
  }
  void Present(const std::vector<std::uint32_t>& frame, std::span<const PixelRect> changed,
               VirtualTime now) override {
    parts.assign(changed.begin(), changed.end());
    if (changed.empty() || shown.size() != frame.size()) {
      shown = frame;
    } else {
      for (const PixelRect& part : changed) {
        for (int y = part.y; y < part.y + part.h; ++y) {
          const auto row = static_cast<std::ptrdiff_t>(y) * kFrameWidth + part.x;
          std::copy_n(frame.begin() + row, part.w, shown.begin() + row);
        }
      }
    }
    ++presents;
    if (!firstLitWall && HasLight(shown)) firstLitWall = wall;
    if (onPresent) onPresent(shown, now);
  }
  const AudioClock* PlaySound(const SoundTimeline&, VirtualTime) override { return nullptr; }
  bool PlacesSystemPointer() const override { return placesPointer_; }
  bool PlaceSystemPointer(int x, int y) override {
    placedAt = {x, y};
    return true;
  }

  // What the hand does at a wall time, in the order of the times.
  struct HandAct {
    std::int64_t wall;
    std::function<void(HostInput&)> act;
  };

  std::vector<Act> acts;  // at virtual times, as a script would
  std::vector<HandAct> handActs;
  std::int64_t wall = 0;
  int sleeps = 0;                    // waits longer than none
  std::vector<std::uint32_t> shown;  // drawn from the parts presented
  std::vector<PixelRect> parts;      // of the last present; none when it drew the whole frame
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
  std::size_t nextHandAct_ = 0;
};

}  // namespace pimu::testing
