#pragma once
// Keys of a Windows keyboard as the game's desk keys, and the typed UTF-16 characters of
// WM_CHAR as UTF-8 (a German layout gives its umlauts, which reach the game as CP437).
#include <windows.h>

#include <string>

#include "hosts/key_map.h"

namespace pimu {

// The desk key of a virtual-key code (WM_KEYDOWN's wParam); Other for keys that type text.
DeskKey DeskKeyOfVirtualKey(WPARAM virtualKey);

// Shift, Ctrl and Alt as they are held now.
DeskModifiers HeldModifiers();

// Joins the UTF-16 units of WM_CHAR messages into UTF-8 text: a character outside the basic plane
// comes as two messages.
class TypedText {
 public:
  // The text of one WM_CHAR unit; empty while a pair is half in, or for a broken pair.
  std::string Add(wchar_t unit);

 private:
  wchar_t high_ = 0;
};

}  // namespace pimu
