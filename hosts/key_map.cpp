/*
 * Turns desktop key presses and typed UTF-8 text into the bytes that HostLoop::Keys feeds to the
 * machine. Named keys go through a fixed table, text is decoded one code point at a time into
 * CP437, and both give an empty string when nothing is to be sent.
 */
#include "hosts/key_map.h"

#include "pc/cp437.h"

namespace pimu {
namespace {

std::string Extended(char scanCode) {
  return std::string{'\0', scanCode};
}

// Decodes one UTF-8 sequence at text[i] and moves i past it; malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits: for C3 B6 more is 1, the mask 0x1F, and 3 << 6 |
  // 0x36 gives U+00F6.
  char32_t cp = lead & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    // The byte that breaks a sequence is not consumed, so it is decoded afresh as the next lead.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace

bool IsFullScreenKey(DeskKey key, DeskModifiers mods) {
  // PcKeyFor ignores alt and would give "\r" for Alt+Enter, so this has to be asked first.
  return key == DeskKey::F11 || (key == DeskKey::Enter && mods.alt);
}

std::string PcKeyFor(DeskKey key, DeskModifiers mods) {
  switch (key) {
    case DeskKey::Enter:
      return "\r";
    case DeskKey::Escape:
      return "\x1B";
    case DeskKey::Backspace:
      return "\b";
    case DeskKey::Tab:
      return mods.shift ? Extended('\x0F') : "\t";
    case DeskKey::Up:
      return Extended('H');
    case DeskKey::Down:
      return Extended('P');
    case DeskKey::Left:
      return Extended('K');
    case DeskKey::Right:
      return Extended('M');
    case DeskKey::Home:
      return Extended('G');
    case DeskKey::End:
      return Extended('O');
    case DeskKey::PageUp:
      return Extended('I');
    case DeskKey::PageDown:
      return Extended('Q');
    case DeskKey::Insert:
      return Extended('R');
    case DeskKey::Delete:
      return Extended('S');
    // The sum below needs F1 to F10 to stay consecutive in DeskKey.
    case DeskKey::F1:
    case DeskKey::F2:
    case DeskKey::F3:
    case DeskKey::F4:
    case DeskKey::F5:
    case DeskKey::F6:
    case DeskKey::F7:
    case DeskKey::F8:
    case DeskKey::F9:
    case DeskKey::F10:
      // F1 to F10 have the scan codes 59 to 68.
      return Extended(
          static_cast<char>(';' + (static_cast<int>(key) - static_cast<int>(DeskKey::F1))));
    case DeskKey::F12:
      return Extended('\x86');
    case DeskKey::F11:
    case DeskKey::Other:
      break;
  }
  return {};
}

std::string PcKeysForText(std::string_view utf8) {
  std::string keys;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x20 || cp == 0x7F) continue;
    unsigned char c = UnicodeToCp437(cp);
    // A leading 0 would make HostLoop::Keys take the whole text for one extended key.
    if (c != 0) keys += static_cast<char>(c);
  }
  return keys;
}

}  // namespace pimu
