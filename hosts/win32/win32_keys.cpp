/*
 * Maps Windows virtual keys to DeskKey, reads the modifiers held, and joins UTF-16 units into
 * UTF-8 text. Only TypedText keeps something between calls, a high surrogate waiting for its low
 * half, so units must be added in the order they arrive.
 */
#include "hosts/win32/win32_keys.h"

namespace pimu {
namespace {

constexpr char32_t kLastOneByte = 0x7F, kLastTwoBytes = 0x7FF, kLastThreeBytes = 0xFFFF;

std::string Utf8Of(char32_t cp) {
  std::string out;
  if (cp <= kLastOneByte) {
    out += static_cast<char>(cp);
  } else if (cp <= kLastTwoBytes) {
    // The lead byte takes the top 5 bits and the next byte the low 6: U+00E4 becomes C3 A4.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= kLastThreeBytes) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

bool Held(int virtualKey) {
  // The top bit tells whether the key is down; the lowest is its toggle state and is left out.
  return (::GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

DeskKey DeskKeyOfVirtualKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_RETURN:
      return DeskKey::Enter;
    case VK_ESCAPE:
      return DeskKey::Escape;
    case VK_BACK:
      return DeskKey::Backspace;
    case VK_TAB:
      return DeskKey::Tab;
    // Without Num Lock the number pad sends these too, so it moves as on the PC.
    case VK_UP:
      return DeskKey::Up;
    case VK_DOWN:
      return DeskKey::Down;
    case VK_LEFT:
      return DeskKey::Left;
    case VK_RIGHT:
      return DeskKey::Right;
    case VK_HOME:
      return DeskKey::Home;
    case VK_END:
      return DeskKey::End;
    case VK_PRIOR:
      return DeskKey::PageUp;
    case VK_NEXT:
      return DeskKey::PageDown;
    case VK_INSERT:
      return DeskKey::Insert;
    case VK_DELETE:
      return DeskKey::Delete;
    default:
      break;
  }
  // Counts on DeskKey listing F1 to F12 in a row, as Windows does: VK_F3 is 2 past VK_F1, so it
  // gives F1 + 2.
  if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
    return static_cast<DeskKey>(static_cast<int>(DeskKey::F1) +
                                static_cast<int>(virtualKey - VK_F1));
  }
  return DeskKey::Other;
}

DeskModifiers HeldModifiers() {
  return {Held(VK_SHIFT), Held(VK_CONTROL), Held(VK_MENU)};
}

std::string TypedText::Add(wchar_t unit) {
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    high_ = unit;
    return {};
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    const wchar_t high = high_;
    high_ = 0;
    // A low half with no high half waiting gives no text.
    if (high == 0) return {};
    // For D83D DE00: 0x3D << 10 is 0xF400, and with 0x200 and 0x10000 added it is U+1F600.
    return Utf8Of(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
                  (static_cast<char32_t>(unit) - 0xDC00));
  }
  // Drops a high half left waiting, so it cannot pair with a later low half.
  high_ = 0;
  return Utf8Of(static_cast<char32_t>(unit));
}

}  // namespace pimu
