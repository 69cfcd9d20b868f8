#pragma once
// What a key of the browser's keyboard puts into the PC's keyboard buffer: the page hands over
// the key's name as the browser gives it (KeyboardEvent.key: "Enter", "ArrowUp", "F5", or the
// character typed, such as "a", "+" or "ü") and the modifiers held.
#include <string>
#include <string_view>

#include "hosts/key_map.h"

namespace pimu {

// The keyboard-buffer entries for one key: "" for keys the PC would not report, for keys held
// with Ctrl (the browser's own shortcuts; Ctrl with Alt is AltGr and types), and for the full
// screen keys, which belong to the page.
std::string PcKeysForBrowserKey(std::string_view name, DeskModifiers mods);

}  // namespace pimu
