#pragma once
// The emulated reference PC as the game sees it. This is the one interface between the game and
// the platform: screen, speaker, keyboard, mouse driver, clock, random numbers, command line and
// the game folder. No backend type appears here.
//
// Time: every operation costs virtual time (costs.h). The machine keeps the virtual clock, applies
// scripted input at its virtual time, takes scheduled screenshots, and hands over to the backend
// whenever time moves on (the desktop backend sleeps, presents and pumps events there; the
// headless one does nothing). No operation ever waits in any other way.
//
// "Ends the program" below means: throws ProgramEnd (end.h).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script.h"
#include "pc/end.h"
#include "pc/files.h"
#include "pc/game_files.h"
#include "pc/screen.h"
#include "pc/sound.h"
#include "pc/trace.h"
#include "pc/virtual_time.h"

namespace pimu {

class Machine;
class MachineFeed;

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
};

// The clock's day: ClockSeconds counts up to this many seconds and starts again at 0 at midnight
// (the PC's timer: 0x1800B0 ticks of 65,536 / 1,193,182 s).
inline constexpr double kClockSecondsPerDay = 0x1800B0 / (1193182.0 / 65536.0);
// The time from one clock reading to a later one less than a day on, across midnight too.
inline double ClockSecondsBetween(double earlier, double later) {
  const double elapsed = later - earlier;
  return elapsed < 0 ? elapsed + kClockSecondsPerDay : elapsed;
}

struct MachineOptions {
  std::filesystem::path gameFolder = ".";
  std::string commandTail;           // the words that are not port options, joined by blanks
  double startTimeOfDay = 8 * 3600;  // seconds since midnight at program start
  std::uint64_t seed = 0;            // mixed into every SeedRandom
  bool mousePresent = true;
  std::optional<double> until;  // end the program after this many virtual seconds
  std::filesystem::path tracePath;
  std::vector<ScriptEvent> script;
  struct Shot {
    double seconds;
    std::filesystem::path file;
  };
  std::vector<Shot> shots;
};

class Machine {
 public:
  explicit Machine(MachineOptions options, Backend* backend = nullptr);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void SetBackend(Backend* backend) { backend_ = backend; }
  const MachineOptions& Options() const { return options_; }

  // The machine's other side, for backends, scripts and test children: keys and the hand on
  // the mouse come in, the picture and the sound go out.
  MachineFeed& Feed() { return *feed_; }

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
  void MouseSetRange(int xmin, int xmax, int ymin, int ymax);
  // Function 1 (show: raises the counter up to 0) or 2 (hide: lowers it).
  void MouseShowPointer(bool show);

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
  const std::vector<std::string>& TraceLines() const { return trace_.Lines(); }

  // --- End of the program. Hides nothing and writes nothing: callers do that first.
  [[noreturn]] void EndProgram(EndReason reason, std::string message = {});
  // After an error end: the message on the text screen, for the window's last picture. Neither
  // traced nor charged; the program has ended.
  void ShowEndMessage(std::string_view message);

 private:
  friend class MachineFeed;
  void PushKey(std::string key);
  void MoveMouseTo(int x, int y);
  void SetMouseButtons(int buttons);

  void Settle();
  void ApplyScriptUpTo(VirtualTime t);
  void TakeDueShots();
  // The earliest time at which a script event, a screenshot or the --until limit is due.
  VirtualTime NextDue() const;

  MachineOptions options_;
  Backend* backend_;
  std::unique_ptr<MachineFeed> feed_;
  ScreenDevice screen_;
  Sound sound_;
  GameFolder files_;
  GameFiles gameFiles_;
  Trace trace_;
  std::string commandLine_;

  VirtualTime now_ = 0;
  VirtualTime heldSince_ = 0;
  VirtualTime heldTotal_ = 0;
  bool held_ = false;
  bool inAdvance_ = false;
  std::size_t nextScript_ = 0;
  std::size_t nextShot_ = 0;
  VirtualTime nextDue_ = 0;  // before this nothing of the script, the shots or --until is due

  std::deque<std::string> keys_;

  bool mousePresent_;
  int mouseX_ = 320, mouseY_ = 240;
  int mouseButtons_ = 0;
  // A press not yet reported (buttons as they were down), and how many reads still report it.
  int unreadPress_ = 0;
  int unreadPressReads_ = 0;
  int mouseCounter_ = -1;
  int rangeX0_ = 0, rangeX1_ = 639, rangeY0_ = 0, rangeY1_ = 479;

  std::uint64_t random_ = 0;
};

// The machine as the backends, scripts and test children feed it and show it: keys and the hand
// on the mouse in, the picture, the pointer and the sound out, the trace to read, and the end of
// the program (the window was closed). Nothing here costs virtual time of its own; Now() settles
// the drawing done so far, as on the machine.
class MachineFeed {
 public:
  explicit MachineFeed(Machine& machine) : m_(machine) {}

  const MachineOptions& Options() const { return m_.Options(); }
  VirtualTime Now() { return m_.Now(); }
  double NowSeconds() { return m_.NowSeconds(); }

  // A key arrives in the keyboard buffer (15 keys; more are dropped): one CP437 character, or
  // character 0 and the scan code of an extended key.
  void PushKey(std::string key) { m_.PushKey(std::move(key)); }
  bool KeyWaiting() const { return m_.KeyWaiting(); }
  // The hand moved the mouse (kept within the driver's range) or pressed buttons (bit 0 left,
  // bit 1 right).
  void MoveMouseTo(int x, int y) { m_.MoveMouseTo(x, y); }
  void SetMouseButtons(int buttons) { m_.SetMouseButtons(buttons); }
  int MouseButtons() const { return m_.mouseButtons_; }
  // The pointer as the driver keeps it: where it is and whether its counter shows it.
  int MouseX() const { return m_.mouseX_; }
  int MouseY() const { return m_.mouseY_; }
  bool MousePointerVisible() const { return m_.mousePresent_ && m_.mouseCounter_ == 0; }

  // The picture to present (Render, PresentedWidth, ...), and whether it changed since the last
  // look.
  const Screen& screen() const { return m_.screen_; }
  bool TakeScreenChanged() { return m_.screen_.TakeChanged(); }
  // Once the program has ended (KeepShown): the screen itself, for a last prompt of the window.
  ScreenDevice& ScreenAfterEnd() { return m_.screen_; }
  // Everything played, on its timeline; whether interrupts are held (a speech chunk plays).
  Sound& sound() { return m_.sound_; }
  bool InterruptsHeld() const { return m_.InterruptsHeld(); }
  const std::vector<std::string>& TraceLines() const { return m_.TraceLines(); }

  [[noreturn]] void EndProgram(EndReason reason, std::string message = {}) {
    m_.EndProgram(reason, std::move(message));
  }

 private:
  Machine& m_;
};

}  // namespace pimu
