#pragma once
// Code page 437, the character set of the game's texts and files.
#include <string>
#include <string_view>

namespace pimu {

char32_t Cp437ToUnicode(unsigned char c);
// The CP437 character for a code point, or 0 when there is none.
unsigned char UnicodeToCp437(char32_t cp);
std::string Cp437ToUtf8(std::string_view cp437);
// Characters without a CP437 form become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace pimu
