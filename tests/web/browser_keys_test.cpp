// The browser's keys as the PC's keyboard buffer gets them.
#include "hosts/page/browser_keys.h"

#include <gtest/gtest.h>

namespace pimu {
namespace {

struct KeyCase {
  const char* name;
  DeskModifiers mods;
  std::string expected;
};

TEST(BrowserKeysTest, KeysReachTheGameAsOnThePc) {
  const DeskModifiers none, shift{true, false, false}, ctrl{false, true, false},
      alt{false, false, true}, altGr{false, true, true};
  const KeyCase cases[] = {
      {"Enter", none, "\r"},
      {"Escape", none, "\x1B"},
      {"Backspace", none, "\b"},
      {"ArrowUp", none, std::string{'\0', 'H'}},
      {"ArrowLeft", none, std::string{'\0', 'K'}},
      {"F1", none, std::string{'\0', ';'}},
      {"Tab", shift, std::string{'\0', '\x0F'}},
      {"j", none, "j"},
      {"N", shift, "N"},
      {"+", shift, "+"},
      {" ", none, " "},
      // The German letters as their CP437 characters.
      {"ä", none, "\x84"},
      {"ö", none, "\x94"},
      {"ü", none, "\x81"},
      {"ß", none, "\xE1"},
      {"Ä", shift, "\x8E"},
      // AltGr types; Ctrl belongs to the browser.
      {"@", altGr, "@"},
      {"r", ctrl, ""},
      // The page's own keys and keys that type nothing.
      {"F11", none, ""},
      {"Enter", alt, ""},
      {"Shift", shift, ""},
      {"Dead", none, ""},
      {"Unidentified", none, ""},
      {"€", none, ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(PcKeysForBrowserKey(c.name, c.mods), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace pimu
