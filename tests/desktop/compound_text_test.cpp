// The window's name as X window managers read it from WM_NAME.
#ifdef PIMU_HAVE_SDL
#include "hosts/window/compound_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pimu {
namespace {

using namespace std::string_literals;

// U+00FC fits Latin-1 and comes out as the single byte FC; U+2013 does not, so its three UTF-8
// bytes stand between ESC % G, which switches to UTF-8, and ESC % @, which switches back.
TEST(CompoundText, KeepsLatin1AsItselfAndPutsEverythingElseInUtf8Segments) {
  const struct {
    const char* name;
    // A \x escape swallows every hex digit after it, so a new case must not put 0-9 or a-f
    // straight behind one.
    std::string utf8;
    std::string expected;
  } cases[] = {
      {"ascii", "Pimu", "Pimu"},
      {"latin-1 letters", "Spa\xC3\x9F f\xC3\xBCr", "Spa\xDF f\xFCr"},
      {"the title's dash", "Pimu \xE2\x80\x93 Vier", "Pimu \x1B%G\xE2\x80\x93\x1B%@ Vier"},
      {"one segment for a run", "\xE2\x80\x9E\xE2\x80\x9C", "\x1B%G\xE2\x80\x9E\xE2\x80\x9C\x1B%@"},
      {"back to latin-1 after a segment", "\xE2\x80\x93\xC3\xA4", "\x1B%G\xE2\x80\x93\x1B%@\xE4"},
      {"a C1 control is no latin-1 letter", "\xC2\x85", "\x1B%G\xC2\x85\x1B%@"},
      {"a four-byte sequence", "\xF0\x9F\x90\x92", "\x1B%G\xF0\x9F\x90\x92\x1B%@"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompoundText(c.utf8), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace pimu
#endif
