#pragma once
// Scripted input for headless and watched runs: one event a line, "at SECONDS EVENT ARGS",
// SECONDS being virtual seconds since the start. Blank lines and lines beginning with # are
// skipped; words are case-blind, keys given as a single character are taken as they stand.
//   key K          one key: a character (UTF-8, reaching the game as CP437), or ENTER, ESC,
//                  BACKSPACE, SPACE, TAB, UP, DOWN, LEFT, RIGHT, HOME, END, PGUP, PGDN, INS,
//                  DEL, F1-F10 (the extended ones as NUL and the PC scan code)
//   text STRING    the rest of the line after one blank, one key every 0.05 s, so that a
//                  poll that empties the keyboard buffer takes only one of them at a time
//   move X Y       the mouse moves to (X, Y)
//   click B        B = left, right or both: down at SECONDS, all up 0.1 s later
//   press B        buttons B held from SECONDS on
//   release        all buttons up
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pimu {

struct ScriptEvent {
  enum class Kind { Key, Move, Buttons };
  double seconds = 0;
  Kind kind = Kind::Key;
  std::string key;   // Kind::Key: one key as PollKey gives it (CP437; extended keys "\0" + scan)
  int x = 0, y = 0;  // Kind::Move
  int buttons = 0;   // Kind::Buttons: the state from this moment on
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses a whole script. "text" and "click" expand into several events; the result is sorted by
// time (events at the same time keep their order). Throws ScriptError naming the line.
std::vector<ScriptEvent> ParseScript(std::string_view text);

}  // namespace pimu
