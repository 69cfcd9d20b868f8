/*
 * Looks a browser key name up in the table of named keys first, then treats it as typed text if it
 * is one character. The order matters: Ctrl discards only text, so a named key held with Ctrl
 * still reaches PcKeyFor.
 */
#include "hosts/page/browser_keys.h"

#include <array>
#include <utility>

namespace pimu {
namespace {

// The array size must match the rows: a spare element would hold an empty name, which an empty key
// name would then match.
constexpr std::array<std::pair<std::string_view, DeskKey>, 26> kNamedKeys = {{
    {"Enter", DeskKey::Enter},
    {"Escape", DeskKey::Escape},
    {"Backspace", DeskKey::Backspace},
    {"Tab", DeskKey::Tab},
    {"ArrowUp", DeskKey::Up},
    {"ArrowDown", DeskKey::Down},
    {"ArrowLeft", DeskKey::Left},
    {"ArrowRight", DeskKey::Right},
    {"Home", DeskKey::Home},
    {"End", DeskKey::End},
    {"PageUp", DeskKey::PageUp},
    {"PageDown", DeskKey::PageDown},
    {"Insert", DeskKey::Insert},
    {"Delete", DeskKey::Delete},
    {"F1", DeskKey::F1},
    {"F2", DeskKey::F2},
    {"F3", DeskKey::F3},
    {"F4", DeskKey::F4},
    {"F5", DeskKey::F5},
    {"F6", DeskKey::F6},
    {"F7", DeskKey::F7},
    {"F8", DeskKey::F8},
    {"F9", DeskKey::F9},
    {"F10", DeskKey::F10},
    {"F11", DeskKey::F11},
    {"F12", DeskKey::F12},
}};

// True when text is exactly one UTF-8 character.
bool OneCharacter(std::string_view text) {
  if (text.empty()) return false;
  auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte gives the expected length: "ü" starts with 0xC3, so 2 bytes, which fits; "Dead"
  // starts with an ASCII letter, so 1 against 4, and is refused.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return text.size() == length;
}

}  // namespace

std::string PcKeysForBrowserKey(std::string_view name, DeskModifiers mods) {
  for (const auto& [keyName, key] : kNamedKeys) {
    if (name != keyName) continue;
    if (IsFullScreenKey(key, mods)) return {};
    return PcKeyFor(key, mods);
  }
  if (mods.ctrl && !mods.alt) return {};
  // Other names ("Shift", "Dead", "Unidentified", ...) are longer than one character.
  if (!OneCharacter(name)) return {};
  return PcKeysForText(name);
}

}  // namespace pimu
