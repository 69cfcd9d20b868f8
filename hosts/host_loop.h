#pragma once
// The loop every host that shows the game runs, over a HostPort: whenever virtual time moved on,
// it looks at the host at a steady cadence, holds virtual time to the wall clock (or a little
// ahead of the sound heard) by waiting, feeds the hand's keys and mouse into the machine,
// presents when the picture or the pointer changed and keeps the sound timeline short.
//
// The start before anything is shown or heard (the calibration's two seconds on a black, silent
// screen) runs as fast as the computer can: nobody can tell how fast it passes. The wall clock
// holds the game from the first picture on, or from the first sound when no picture follows it
// within a few hundredths of a second (then the two come together). Virtual time itself, and
// with it every trace, is the same either way.
//
// A look sleeps until the wall clock (or the sound) has caught up with the game, in one sleep; a
// key or a click ends the sleep, and motion of the pointer is shown at once. The looks come at
// the busy cadence while something new is shown or the hand acts, and less often while the
// picture stands still or only flips between two states (flip_watch.h), with sound as without.
// The first change after a still stretch brings a look at once, and what it found is shown when
// the clock reaches it, so a long step between looks never shows a picture early.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "hosts/flip_watch.h"
#include "hosts/host_port.h"
#include "hosts/pace_clock.h"
#include "hosts/pointer_motion.h"
#include "hosts/shown_picture.h"
#include "hosts/sound_keeper.h"
#include "pc/machine_feed.h"

namespace pimu {

class HostLoop final : public Backend, private HostInput {
 public:
  // audioFile: where the whole run's sound is written at the end (empty: nowhere).
  HostLoop(std::unique_ptr<HostPort> port, std::filesystem::path audioFile);

  void OnTime(MachineFeed& machine) override;
  void KeepShown(MachineFeed& machine, const ProgramEnd& end) override;
  void Finish(MachineFeed& machine) override;
  void FileWritten(const std::string& dosName) override { port_->FileWritten(dosName); }
  void FileSetAside(const std::string& dosName, const std::string& asideName) override {
    port_->FileSetAside(dosName, asideName);
  }
  void SeriesBegun() override { port_->SeriesBegun(); }

 private:
  // One look at the host; true when anything was shown or the hand did something.
  bool Check(VirtualTime now);
  // Until the first picture or sound: whether it has come now (the pace clock starts there).
  void LookForFirstSight(VirtualTime now);
  static std::optional<VirtualTime> BySound(std::int64_t wall, const AudioClock* audio);
  const AudioClock* PlaySound(VirtualTime now);
  void Poll();
  bool PictureWaiting();
  std::optional<std::int64_t> PresentDueAt();
  // A picture goes out at a look (before its wait or after it), after a wake in the middle of a
  // look, or now, whatever the time since the last one.
  enum class Presenting { kLook, kAfterWake, kNow };
  std::int64_t PresentGap(Presenting when) const;
  void PresentIfDue(std::int64_t wall, Presenting when);
  void FollowGamePointer();
  bool PlaceSystemPointerOnGamePointer();

  // HostInput: what the port hands over, applied to the machine.
  VirtualTime Now() override;
  ScreenPoint GamePointer() override;
  void Keys(std::string_view keys) override;
  void PointerAt(int x, int y) override;
  void PointTo(int x, int y) override;
  void PointerLeft() override;
  void Buttons(int buttons) override;
  void Picture(PixelRect rect, double unitsPerPixel) override;
  void Redraw() override;
  void Close() override;
  void TouchScreen() override;

  std::unique_ptr<HostPort> port_;
  HostPace pace_;
  SoundKeeper sound_;
  PaceClock clock_;
  PointerMotion motion_;
  PixelRect picture_{0, 0, kFrameWidth, kFrameHeight};
  MachineFeed* m_ = nullptr;  // during a call from the machine
  bool ended_ = false;        // the program has ended: a closed window ends nothing more

  VirtualTime nextCheck_ = 0;
  VirtualTime lastLook_ = 0;  // the virtual time of the last look
  VirtualTime slice_ = 0;
  int presents_ = 0, events_ = 0;  // pictures with news and the hand's events since the look began
  int hand_ = 0;                   // keys and clicks since the look began
  bool still_ = false;             // the last look found nothing new to show
  std::int64_t lastPresent_ = 0;
  int knownX_ = -1, knownY_ = -1;  // the game's pointer as last placed or followed

  ShownPicture shown_;
  FlipWatch flips_;
  bool dirty_ = true;           // the host needs the whole frame again
  FrameParts unshown_;          // composed into the frame but not presented yet
  bool handSinceNews_ = false;  // keys, clicks or motion since the last picture with news
  bool seen_ = false;  // something was shown or heard: virtual time keeps to the wall clock
  std::optional<VirtualTime> firstSound_;  // where the first sound began
};

}  // namespace pimu
