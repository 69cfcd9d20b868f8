#pragma once
// The emulated reference PC as the game sees it. This is the one interface between the game and
// the hosts that run it: screen, speaker, keyboard, mouse driver, clock, random numbers, command
// line and the game folder. No host type appears here.
//
// Time: every operation costs virtual time (costs.h). The machine keeps the virtual clock, lets
// its timetable act when something of it is due (a host's input script, screenshots, the end of
// a timed run), and hands over to the backend whenever time moves on (a window or a page waits,
// presents and takes the hand's input there; headless does nothing). No operation ever waits in
// any other way.
//
// "Ends the program" below means: throws ProgramEnd (end.h).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/end.h"
#include "pc/game_files.h"
#include "pc/screen.h"
#include "pc/sound.h"
#include "pc/virtual_time.h"

namespace pimu {

class Machine;
class MachineFeed;
class Trace;

// What differs between the desktop and the headless machine. A backend sees the machine only
// through its feed (below).
class Backend {
 public:
  virtual ~Backend() = default;
  // Virtual time has moved on (scripted input up to now is applied). The backend may feed real
  // input into the machine, present the screen, sleep until the wall clock has caught up, or end
  // the program (the window was closed).
  virtual void OnTime(MachineFeed& machine) = 0;
  // The program has ended with something to read (an error, the set-up screen's save): a
  // window keeps showing the last screen until the user lets it go. Called before Finish.
  virtual void KeepShown(MachineFeed&, const ProgramEnd&) {}
  // The program has ended; last chance to present, write files or close devices.
  virtual void Finish(MachineFeed&) {}
  // The game has written (replaced) the file dosName in the game folder.
  virtual void FileWritten(const std::string& /*dosName*/) {}
  // The game has set the damaged file dosName aside; it is now called asideName.
  virtual void FileSetAside(const std::string& /*dosName*/, const std::string& /*asideName*/) {}
  // A series of games has begun: an end the player did not ask for would lose it.
  virtual void SeriesBegun() {}
};

// The clock's day: ClockSeconds counts up to this many seconds and starts again at 0 at midnight
// (the PC's timer: 0x1800B0 ticks of 65,536 / 1,193,182 s).
inline constexpr double kClockSecondsPerDay = 0x1800B0 / (1193182.0 / 65536.0);
// The time from one clock reading to a later one less than a day on, across midnight too.
inline double ClockSecondsBetween(double earlier, double later) {
  const double elapsed = later - earlier;
  return elapsed < 0 ? elapsed + kClockSecondsPerDay : elapsed;
}

// The game's world: the PC as the program finds it when it starts.
struct MachineWorld {
  std::filesystem::path gameFolder = ".";
  std::string commandTail;           // the words that are not port options, joined by blanks
  double startTimeOfDay = 8 * 3600;  // seconds since midnight at program start
  std::uint64_t seed = 0;            // mixed into every SeedRandom
  bool mousePresent = true;
  bool touchScreen = false;  // the hand taps a touch screen from the start (--touch)
};

// What a host makes the machine with: the world, and where the trace goes (none of it the game's
// business).
struct MachineOptions : MachineWorld {
  std::filesystem::path tracePath;  // empty: no trace file
  bool keepTraceLines = false;      // keep every trace line in memory, for a test to read
  // Tells the person at the computer something the game went on after (a damaged file set
  // aside): the host writes it to the terminal. CP437 text.
  std::function<void(std::string_view)> notice;
  // A host's own lock for the saves of several copies (the page's tabs); empty: the system's.
  SaveLocker lockSaves;
  // Where a host waits for a file of the game folder still arriving (the page's voice); empty:
  // every file is there.
  FileArrival fileArrival;
};

// What acts on the machine from outside at set virtual times: a host's input script, its
// screenshots, the end of a timed run.
class Timetable {
 public:
  static constexpr VirtualTime kNever = std::numeric_limits<VirtualTime>::max();
  virtual ~Timetable() = default;
  // The earliest virtual time at which anything is due; kNever when nothing is.
  virtual VirtualTime NextDue() const = 0;
  // Virtual time has reached now: does what is due by then (it may end the program).
  virtual void Reach(MachineFeed& machine, VirtualTime now) = 0;
};

class Machine {
 public:
  explicit Machine(MachineOptions options, Backend* backend = nullptr,
                   std::unique_ptr<Timetable> timetable = nullptr);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void SetBackend(Backend* backend) { backend_ = backend; }
  const MachineWorld& World() const { return world_; }

  // --- Screen. Drawing is charged per pixel the next time the clock is consulted; modes and
  // blanking only through the two operations below.
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  // Switches the screen mode (12 graphics, 0 text); traced.
  void SetScreenMode(int mode);
  // Blanks or shows the display (costs a port access).
  void SetDisplayEnabled(bool on);

  // --- Time.
  // Current virtual time since the program start (settles the cost of drawing done so far).
  VirtualTime Now();
  double NowSeconds() { return ToSeconds(Now()); }
  // Lets virtual time pass: scripted input is applied at its time, the backend is called.
  void Advance(VirtualTime duration);
  // Seconds since midnight in ticks of 1/18.2 s; 0 again at midnight; stands still while
  // interrupts are held. Costs one clock reading.
  double ClockSeconds();
  // n passes of the empty delay loop.
  void CountPasses(long passes);

  // --- Keyboard. Never waits: "" when no key waits; one CP437 character for an ordinary key
  // (Enter 13, Esc 27, Backspace 8); character 0 and the scan code for an extended key.
  std::string PollKey();
  bool KeyWaiting() const { return !keys_.empty(); }

  // --- Mouse driver (interrupt 0x33). Coordinates in screen pixels; buttons bit 0 left, 1 right.
  // Reset: true when a driver is installed; the pointer is hidden afterwards.
  bool MouseReset();
  void MouseSetPosition(int x, int y);
  // The driver's state (one call; the caller repeats it while a button is held). A press that
  // came and went since the last reading is not lost: the driver remembers it and reports the
  // button down to the next reading and to its repeat, and up to the reading after. Buttons
  // that were down together in that time are reported together.
  void MouseRead(int& x, int& y, int& buttons);
  // Forgets a press not yet reported, as the game throws away what was pressed before a line.
  // A button still held stays down. Only the driver's own memory changes, so it costs nothing.
  void MouseForgetPress();
  // The buttons that the next reading will report down: a remembered press, else those held.
  // A look into the driver's memory for the sign that a click was seen; it costs nothing, so a
  // line plays at the same pace whether the game looks or not.
  int MouseButtonsToReport() const;
  // Where the pointer is now, from the driver's memory: for a game that has taken a click and
  // must know where it came, since the hand's move may have reached the driver after the
  // game's last reading. It costs nothing, so the game's pace is the same whether the place
  // changed or not.
  void MousePlace(int& x, int& y) const;
  void MouseSetRange(int xmin, int xmax, int ymin, int ymax);
  // Function 1 (show: raises the counter up to 0) or 2 (hide: lowers it).
  void MouseShowPointer(bool show);
  // The hand answers by tapping a touch screen (one finger the left button, two the right):
  // Pimu then speaks of tapping and fingers where he speaks of clicks and buttons.
  bool TouchScreen() const { return touchScreen_; }

  // --- The game's progress, for a host that asks before it is closed: a series has begun.
  void SeriesBegun() {
    if (backend_) backend_->SeriesBegun();
  }

  // --- Sound (the calls wait in virtual time where the speaker makes them wait).
  void PlayMusic(std::string_view text);
  void SoundTone(double hertz, double ticks);
  int QueuedNotes();
  int SpeakerPort();
  void SpeakerPort(int value);
  void HoldInterrupts();
  void ReleaseInterrupts();
  bool InterruptsHeld() const { return held_; }
  // Plays count bytes (0 stands for 65,536) of 1-bit samples with bitDelay wait passes a bit
  // (0 stands for 65,536): costs count * 8 bit periods with interrupts held.
  void PlayBits(const std::uint8_t* data, std::size_t count, int bitDelay);

  // --- Random numbers: reals in [0, 1).
  double NextRandom();
  void SeedRandom(double seed);

  // --- Command line: the tail with leading blanks removed and a-z upper-cased.
  const std::string& CommandLine() const { return commandLine_; }

  // --- Game folder. Every file operation costs a little time (each one, however it is reached).
  GameFiles& Files() { return gameFiles_; }
  bool FileExists(std::string_view dosName);

  // --- Trace: one line an event, stamped with the virtual time. Text is CP437 (written UTF-8).
  void TraceEvent(std::string_view event, std::initializer_list<long> fields = {},
                  std::optional<std::string_view> text = std::nullopt);
  void TraceEvent(std::string_view event, std::string_view field);
  // Every line traced so far, when the options asked to keep them (tests read them).
  const std::vector<std::string>& TraceLines() const;
  // Something the game went on after, for the person at the computer: traced ("notice") and
  // handed to the host for the terminal. The game shows it on its screen itself. Costs nothing.
  void Notice(std::string_view message);

  // --- End of the program. Hides nothing and writes nothing: callers do that first.
  [[noreturn]] void EndProgram(EndReason reason, std::string message = {});
  // After an error end: the message on the text screen, for the window's last picture. Neither
  // traced nor charged; the program has ended.
  void ShowEndMessage(std::string_view message);

 private:
  friend class MachineFeed;
  friend MachineFeed& FeedOf(Machine& machine);
  void PushKey(std::string key);
  void MoveMouseTo(int x, int y);
  void SetMouseButtons(int buttons);

  void Settle();

  MachineWorld world_;
  Backend* backend_;
  std::unique_ptr<Timetable> timetable_;
  std::unique_ptr<MachineFeed> feed_;
  ScreenDevice screen_;
  Sound sound_;
  GameFolder files_;
  GameFiles gameFiles_;
  std::unique_ptr<Trace> trace_;
  std::string commandLine_;
  std::function<void(std::string_view)> notice_;

  VirtualTime now_ = 0;
  VirtualTime heldSince_ = 0;
  VirtualTime heldTotal_ = 0;
  bool held_ = false;
  bool inAdvance_ = false;
  VirtualTime nextDue_ = 0;  // before this nothing of the timetable is due

  std::deque<std::string> keys_;

  bool mousePresent_;
  bool touchScreen_;
  int mouseX_ = 320, mouseY_ = 240;
  int mouseButtons_ = 0;
  // A press not yet reported (buttons as they were down), and how many reads still report it.
  int unreadPress_ = 0;
  int unreadPressReads_ = 0;
  int mouseCounter_ = -1;
  int rangeX0_ = 0, rangeX1_ = 639, rangeY0_ = 0, rangeY1_ = 479;

  std::uint64_t random_ = 0;
};

}  // namespace pimu
