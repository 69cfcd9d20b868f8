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

#include "platform/end.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/virtual_time.h"

namespace pimu {

class Machine;

// What differs between the desktop and the headless machine.
class Backend {
 public:
  virtual ~Backend() = default;
  // Virtual time has moved on (scripted input up to now is applied). The backend may feed real
  // input into the machine, present the screen, sleep until the wall clock has caught up, or end
  // the program (the window was closed).
  virtual void OnTime(Machine& machine) = 0;
  // The program has ended with something to read (an error, the set-up screen's save): a
  // window keeps showing the last screen until the user lets it go. Called before Finish.
  virtual void KeepShown(Machine&, const ProgramEnd&) {}
  // The program has ended; last chance to present, write files or close devices.
  virtual void Finish(Machine&) {}
};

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

  // --- Screen. Drawing is charged per pixel the next time the clock is consulted.
  Screen screen;
  // Switches the screen mode (12 graphics, 0 text); traced. Use this, not screen.SetScreenMode.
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
  // Backends and scripts: a key arrives in the keyboard buffer (15 keys; more are dropped).
  void PushKey(std::string key);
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
  void MouseSetRange(int xmin, int xmax, int ymin, int ymax);
  // Function 1 (show: raises the counter up to 0) or 2 (hide: lowers it).
  void MouseShowPointer(bool show);
  bool MousePointerVisible() const { return mousePresent_ && mouseCounter_ == 0; }
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }
  // Backends and scripts: the hand moved the mouse (kept within the range) or pressed buttons.
  void MoveMouseTo(int x, int y);
  void SetMouseButtons(int buttons);
  int MouseButtons() const { return mouseButtons_; }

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
  Sound& sound() { return sound_; }

  // --- Random numbers: reals in [0, 1).
  double NextRandom();
  void SeedRandom(double seed);

  // --- Command line: the tail with leading blanks removed and a-z upper-cased.
  const std::string& CommandLine() const { return commandLine_; }

  // --- Game folder. Every file operation costs a little time.
  GameFolder& Files();
  bool FileExists(std::string_view dosName);

  // --- Trace: one line an event, stamped with the virtual time. Text is CP437 (written UTF-8).
  void TraceEvent(std::string_view event, std::initializer_list<long> fields = {},
                  std::optional<std::string_view> text = std::nullopt);
  void TraceEvent(std::string_view event, std::string_view field);
  const std::vector<std::string>& TraceLines() const { return trace_.Lines(); }

  // --- End of the program. Hides nothing and writes nothing: callers do that first.
  [[noreturn]] void EndProgram(EndReason reason, std::string message = {});

 private:
  void Settle();
  void ApplyScriptUpTo(VirtualTime t);
  void TakeDueShots();
  // The earliest time at which a script event, a screenshot or the --until limit is due.
  VirtualTime NextDue() const;

  MachineOptions options_;
  Backend* backend_;
  Sound sound_;
  GameFolder files_;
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

}  // namespace pimu
