#pragma once
#include <string>
#include <vector>

#include "pc/machine.h"

namespace pimu {

// The machine as the backends, scripts and test children feed it and show it: keys and the hand
// on the mouse in, the picture, the pointer and the sound out, the trace to read, and the end of
// the program (the window was closed). Nothing here costs virtual time of its own; Now() settles
// the drawing done so far, as on the machine.
class MachineFeed {
 public:
  const MachineWorld& World() const { return m_.World(); }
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
  // The first hand on the machine tapped its screen: from now on the game speaks of tapping.
  void SetTouchScreen() { m_.touchScreen_ = true; }
  // The pointer as the driver keeps it: where it is and whether its counter shows it.
  int MouseX() const { return m_.mouseX_; }
  int MouseY() const { return m_.mouseY_; }
  bool MousePointerVisible() const { return m_.mousePresent_ && m_.mouseCounter_ == 0; }

  // The picture to present (Render, PresentedWidth, ...), and the parts of it that may have
  // changed since the last look.
  const Screen& screen() const { return m_.screen_; }
  TouchedParts TakeScreenChanged() { return m_.screen_.TakeChanged(); }
  bool ScreenTouched() const { return m_.screen_.Touched(); }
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
  friend class Machine;
  explicit MachineFeed(Machine& machine) : m_(machine) {}

  Machine& m_;
};

// The machine's other side, for hosts, timetables and test children; the game never includes
// this header (the build stops at a game file that tries).
MachineFeed& FeedOf(Machine& machine);

}  // namespace pimu
