#pragma once
// What a key of today's keyboard puts into the PC's keyboard buffer. Keys that type text arrive
// as text (so a German layout gives its umlauts); the others are named here without any window
// library's codes, so the mapping can be checked on its own.
#include <string>
#include <string_view>

namespace pimu {

enum class DeskKey {
  Other,
  Enter,
  Escape,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

struct DeskModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Alt+Enter and F11 switch full screen; they belong to the window and never reach the game.
bool IsFullScreenKey(DeskKey key, DeskModifiers mods);

// The keyboard-buffer entry of a key that types no text: one character (Enter 13, Esc 27,
// Backspace 8, Tab 9) or character 0 and the PC scan code; "" for keys the PC would not report.
std::string PcKeyFor(DeskKey key, DeskModifiers mods);

// Typed text (UTF-8) as CP437 characters, one keyboard-buffer entry each. Characters that code
// page 437 lacks, and control characters, are left out.
std::string PcKeysForText(std::string_view utf8);

}  // namespace pimu
