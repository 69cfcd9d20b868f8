#pragma once
// Scripted input for tests, built in code: a key, the buttons' state, or a pointer move at a
// virtual time.
#include <string>

#include "hosts/script.h"

namespace pimu::testing {

inline ScriptEvent KeyAt(double seconds, std::string key) {
  ScriptEvent e;
  e.seconds = seconds;
  e.kind = ScriptEvent::Kind::Key;
  e.key = std::move(key);
  return e;
}

inline ScriptEvent ButtonsAt(double seconds, int buttons) {
  ScriptEvent e;
  e.seconds = seconds;
  e.kind = ScriptEvent::Kind::Buttons;
  e.buttons = buttons;
  return e;
}

inline ScriptEvent MoveAt(double seconds, int x, int y) {
  ScriptEvent e;
  e.seconds = seconds;
  e.kind = ScriptEvent::Kind::Move;
  e.x = x;
  e.y = y;
  return e;
}

}  // namespace pimu::testing
