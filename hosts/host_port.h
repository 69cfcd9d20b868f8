#pragma once
// What a host that shows the game to somebody implements: a handful of calls into its window
// system, its clock and its sound. The host loop (host_loop.h) does the rest, the same for every
// host: it holds virtual time to the wall clock (or to the sound heard), looks for input at a
// steady cadence, presents only when the picture or the pointer changed, turns the hand's mouse
// into the driver's motion and prunes the sound timeline.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/audio_clock.h"
#include "hosts/picture_layout.h"
#include "pc/end.h"
#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

class MachineFeed;

// How often the loop looks at the host: at whole multiples of the slice of virtual time, which
// grows from slice to idleSlice while nothing is shown and the hand does nothing.
struct HostPace {
  VirtualTime slice = 10'000'000;           // the game runs this far ahead between looks
  VirtualTime idleSlice = 10'000'000;       // and up to this far while nothing happens
  std::int64_t frameInterval = 16'000'000;  // at most one picture this often (wall time)
};

// What the hand did, handed to the loop by HostPort::PollInput. Coordinates are in the units of
// the host's window (or page), where the picture lies as the last Picture call said.
class HostInput {
 public:
  virtual ~HostInput() = default;
  // The virtual time now (a host that holds clicks back lets them go by it).
  virtual VirtualTime Now() = 0;
  // Where the game's pointer is, in screen pixels.
  virtual ScreenPoint GamePointer() = 0;
  // Keys as the PC gives them (key_map.h): an extended key (character 0 and the scan code) is one
  // key, any other text one key a character.
  virtual void Keys(std::string_view keys) = 0;
  // The system pointer is at (x, y); only motion over the picture moves the game's pointer.
  virtual void PointerAt(int x, int y) = 0;
  // The game's pointer goes straight to the screen pixel under (x, y) (a finger touched there,
  // or a host whose pointer is the game's); a point beside the picture is held to its edge.
  virtual void PointTo(int x, int y) = 0;
  // The system pointer left the window.
  virtual void PointerLeft() = 0;
  // The hand now holds these buttons (bit 0 left, bit 1 right).
  virtual void Buttons(int buttons) = 0;
  // The picture now lies at rect, one screen pixel unitsPerPixel units wide.
  virtual void Picture(PixelRect rect, double unitsPerPixel) = 0;
  // The whole frame must be drawn again (the window was uncovered or resized).
  virtual void Redraw() = 0;
  // The window was closed: the program ends, as with both mouse buttons.
  virtual void Close() = 0;
  // The first hand on the host touched its screen: the game speaks of tapping from now on.
  virtual void TouchScreen() = 0;
};

class HostPort {
 public:
  virtual ~HostPort() = default;

  virtual HostPace Pace() const = 0;
  // The wall clock in nanoseconds from any fixed start; it never goes back.
  virtual std::int64_t WallNanos() = 0;
  // Sleeps up to ms milliseconds, less when the hand does something; 0 only lets the host's own
  // work go on.
  virtual void Wait(int ms) = 0;
  // Hands what the hand did since the last call to input.
  virtual void PollInput(HostInput& input) = 0;
  // Shows frame (kFrameWidth x kFrameHeight, 0xRRGGBB) at virtual time now: only the parts
  // changed (a few rectangles, which may overlap) differ from the frame shown before; all of it
  // is drawn anew when there are none.
  virtual void Present(const std::vector<std::uint32_t>& frame, std::span<const PixelRect> changed,
                       VirtualTime now) = 0;
  // The game's sound is final up to now: hands it to the host's audio. Returns the clock of the
  // sound being heard, or null while nothing plays (the loop follows the wall clock then).
  virtual const AudioClock* PlaySound(const SoundTimeline& timeline, VirtualTime now) = 0;
  // Whether the host can place the system pointer (a window can, a page cannot). One that can
  // puts it onto the game's pointer when it comes over the picture, so both leave it together;
  // one that cannot brings the game's pointer to the system pointer instead.
  virtual bool PlacesSystemPointer() const { return false; }
  // Places the system pointer at window point (x, y); false when it did not.
  virtual bool PlaceSystemPointer(int /*x*/, int /*y*/) { return false; }
  // Shows or hides the system pointer (hidden over the picture, where the game draws its own).
  virtual void ShowSystemPointer(bool /*show*/) {}
  // The program has ended with something to read (an error, the set-up screen's save): keeps
  // the last screen shown until the user lets it go, or returns at once.
  virtual void KeepShown(MachineFeed& /*machine*/, const ProgramEnd& /*end*/) {}
  // The game has written (replaced) the file dosName in the game folder.
  virtual void FileWritten(const std::string& /*dosName*/) {}
  // The game has set the damaged file dosName aside as asideName.
  virtual void FileSetAside(const std::string& /*dosName*/, const std::string& /*asideName*/) {}
  // A series of games has begun: an end the player did not ask for would lose it.
  virtual void SeriesBegun() {}
  // The program has ended and its last picture is shown: closes the host's devices.
  virtual void Finish() {}
};

}  // namespace pimu
