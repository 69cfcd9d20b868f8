// The Windows keyboard as the game gets it: the keys that type no text by their virtual keys,
// the typed characters of WM_CHAR (a German layout's umlauts, characters beyond the basic plane
// in two halves) as the PC's CP437 keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "hosts/key_map.h"
#include "hosts/win32/win32_keys.h"

namespace pimu {
namespace {

TEST(WindowsKeys, KeysThatTypeNoTextReachTheGameAsThePcGivesThem) {
  struct Case {
    WPARAM virtualKey;
    std::string pc;
  };
  const Case cases[] = {
      {VK_RETURN, "\r"},
      {VK_ESCAPE, "\x1B"},
      {VK_BACK, "\b"},
      {VK_UP, std::string{'\0', 'H'}},
      {VK_DOWN, std::string{'\0', 'P'}},
      {VK_LEFT, std::string{'\0', 'K'}},
      {VK_RIGHT, std::string{'\0', 'M'}},
      {'A', ""},
      {VK_SHIFT, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcKeyFor(DeskKeyOfVirtualKey(c.virtualKey), {}), c.pc) << c.virtualKey;
  }
  EXPECT_TRUE(IsFullScreenKey(DeskKeyOfVirtualKey(VK_F11), {}));
  EXPECT_TRUE(IsFullScreenKey(DeskKeyOfVirtualKey(VK_RETURN), {false, false, true}));
  EXPECT_FALSE(IsFullScreenKey(DeskKeyOfVirtualKey(VK_RETURN), {}));
}

// What a run of WM_CHAR units types, as the game's keys.
std::string Typed(const std::vector<wchar_t>& units) {
  TypedText typed;
  std::string keys;
  for (wchar_t unit : units) keys += PcKeysForText(typed.Add(unit));
  return keys;
}

TEST(WindowsKeys, TypedCharactersReachTheGameInCodePage437) {
  EXPECT_EQ(Typed({L'J', L'\u00fc', L'r', L'g', L'e', L'n'}), "J\x81rgen");
  EXPECT_EQ(Typed({L'\u00e4', L'\u00f6', L'\u00df', L'\u00c4', L'\u00d6', L'\u00dc'}),
            "\x84\x94\xE1\x8E\x99\x9A");
  // A character outside the basic plane comes in two halves; code page 437 has none of them.
  EXPECT_EQ(Typed({L'a', 0xD83D, 0xDE00, L'b'}), "ab");
  // A half without its other half types nothing, and what follows comes through.
  EXPECT_EQ(Typed({0xDE00, L'x', 0xD83D, L'y'}), "xy");
}

}  // namespace
}  // namespace pimu
