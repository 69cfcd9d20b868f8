#pragma once
// Upper and lower case of the ASCII letters alone, as DOS tells names apart ("PIMU.PAR" and
// "Pimu.par" are one file) and as the scripts read their words. Other bytes stay as they are.
#include <algorithm>
#include <string>
#include <string_view>

namespace pimu {

constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAsciiText(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return LowerAscii(c); });
  return lower;
}

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace pimu
