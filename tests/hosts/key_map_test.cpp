// Keys of today's keyboard as the game reads them from the PC's keyboard buffer.
#include "hosts/key_map.h"

#include <gtest/gtest.h>

#include <string>

namespace pimu {
namespace {

using namespace std::string_literals;

struct KeyCase {
  DeskKey key;
  DeskModifiers mods;
  std::string expected;
};

TEST(KeyMap, KeysWithoutTextGiveWhatThePcPutsInItsBuffer) {
  const KeyCase cases[] = {
      {DeskKey::Enter, {}, "\r"},
      {DeskKey::Escape, {}, "\x1B"},
      {DeskKey::Backspace, {}, "\b"},
      {DeskKey::Tab, {}, "\t"},
      {DeskKey::Tab, {.shift = true}, "\0\x0F"s},
      {DeskKey::Up, {}, "\0H"s},
      {DeskKey::Down, {}, "\0P"s},
      {DeskKey::Left, {}, "\0K"s},
      {DeskKey::Right, {}, "\0M"s},
      {DeskKey::Home, {}, "\0G"s},
      {DeskKey::End, {}, "\0O"s},
      {DeskKey::PageUp, {}, "\0I"s},
      {DeskKey::PageDown, {}, "\0Q"s},
      {DeskKey::Insert, {}, "\0R"s},
      {DeskKey::Delete, {}, "\0S"s},
      {DeskKey::F1, {}, "\0;"s},
      {DeskKey::F5, {}, "\0?"s},
      {DeskKey::F10, {}, "\0D"s},
      {DeskKey::F12, {}, "\0\x86"s},
      {DeskKey::Up, {.ctrl = true}, "\0H"s},
      {DeskKey::Other, {}, ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(PcKeyFor(c.key, c.mods), c.expected) << "key " << static_cast<int>(c.key);
  }
}

TEST(KeyMap, FullScreenKeysBelongToTheWindow) {
  EXPECT_TRUE(IsFullScreenKey(DeskKey::F11, {}));
  EXPECT_TRUE(IsFullScreenKey(DeskKey::Enter, {.alt = true}));
  EXPECT_FALSE(IsFullScreenKey(DeskKey::Enter, {}));
  EXPECT_FALSE(IsFullScreenKey(DeskKey::Enter, {.ctrl = true}));
  EXPECT_FALSE(IsFullScreenKey(DeskKey::F10, {}));
  // F11 has no PC key of its own to fall back on.
  EXPECT_EQ(PcKeyFor(DeskKey::F11, {}), "");
}

TEST(KeyMap, TypedTextArrivesAsCodePage437) {
  struct TextCase {
    const char* utf8;
    std::string expected;
  };
  const TextCase cases[] = {
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\x84\x94\x81\xE1"},  // ä ö ü ß
      {"\xC3\x84\xC3\x96\xC3\x9C", "\x8E\x99\x9A"},              // Ä Ö Ü
      {"aB", "aB"},
      {"J", "J"},
      {" +-", " +-"},
      {"x\xE2\x82\xAC"
       "y",
       "xy"},              // the euro sign has no place in code page 437
      {"\xC3", ""},        // a sequence cut short
      {"a\x7F\tb", "ab"},  // control characters are no text
  };
  for (const TextCase& c : cases) EXPECT_EQ(PcKeysForText(c.utf8), c.expected) << c.utf8;
}

}  // namespace
}  // namespace pimu
