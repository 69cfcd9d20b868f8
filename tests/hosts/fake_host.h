#pragma once
// A host for the host loop in tests: its wall clock moves only while the loop waits, its hand
// acts at set virtual times (as a script) or wall times (ending a wait), and it keeps what it was
// shown: a frame of its own, drawn from the parts presented only, as a window draws it. With
// sound, an audio device that starts at the game's first sound and plays on at the wall clock's
// pace, telling where it stands from the first moment after it started; it notes each time the
// game had not written the sound that its next buffer needs. Its waits may end a little late, as
// a real sleep does (lateWakes, taken in turn).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "hosts/audio_clock.h"
#include "hosts/host_port.h"
#include "hosts/pace_clock.h"
#include "hosts/quiet_sound.h"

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
    if (ms > 0 && !lateWakes.empty()) until += lateWakes[sleeps % lateWakes.size()];
    wall = std::max(wall, until);
    if (ms > 0) ++sleeps;
    if (device_.started && limit_ < device_.PositionAt(wall) + Device::kBuffer) ++starved;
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
  const AudioClock* PlaySound(const SoundTimeline& timeline, VirtualTime now) override {
    if (!withSound) return nullptr;
    limit_ = now;
    if (!device_.from) device_.from = FirstSoundFrom(timeline, 0, now);
    if (!device_.from) return nullptr;
    // As a window's device: it starts once the game has written a little more than a buffer.
    if (!device_.started && now - *device_.from >= Device::kLead) {
      device_.started = true;
      device_.startWall = wall;
    }
    return &device_;
  }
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

  // Where the game may be by the clock it keeps to: the sound played a lead ahead, else the wall.
  VirtualTime ClockAt() const {
    return device_.started ? device_.PositionAt(wall) + Device::kLead : wall;
  }
  static constexpr VirtualTime kSoundLead = 70'666'666;  // a buffer of 2,048 frames and more
  bool withSound = false;
  int starved = 0;        // waits after which the device lacked the sound for its next buffer
  std::vector<Act> acts;  // at virtual times, as a script would
  std::vector<HandAct> handActs;
  std::int64_t wall = 0;
  int sleeps = 0;                       // waits longer than none
  std::vector<std::int64_t> lateWakes;  // how late each wait ends, in turn (none: on time)
  std::vector<std::uint32_t> shown;     // drawn from the parts presented
  std::vector<PixelRect> parts;         // of the last present; none when it drew the whole frame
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

  struct Device final : AudioClock {
    static constexpr VirtualTime kBuffer = 42'666'666;
    static constexpr VirtualTime kLead = kSoundLead;
    VirtualTime PositionAt(std::int64_t w) const {
      return *from + std::max<std::int64_t>(w - startWall, 0);
    }
    std::optional<VirtualTime> PlayingAt(std::int64_t w) const override {
      if (!started || w <= startWall) return std::nullopt;
      return PositionAt(w);
    }
    VirtualTime Lead() const override { return kLead; }
    VirtualTime KeepFrom() const override { return 0; }
    std::optional<VirtualTime> from;  // where its first sound begins
    bool started = false;
    std::int64_t startWall = 0;
  };

  Device device_;
  VirtualTime limit_ = 0;  // the game has written its sound up to here
  bool placesPointer_;
  HostPace pace_;
  bool toldPicture_ = false;
  std::size_t nextAct_ = 0;
  std::size_t nextHandAct_ = 0;
};

}  // namespace pimu::testing
