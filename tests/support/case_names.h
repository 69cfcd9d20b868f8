#pragma once
// Readable names for the cases of parameterised tests, so that ctest and the failure report say
// which case it is instead of its place in the table.
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pimu::testing {

// "fields end at commas" becomes "FieldsEndAtCommas": the words joined, each with a capital.
// Anything but letters and digits is left out, since test names allow nothing else.
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (char c : words) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name;
}

// A number within a case name: -8 becomes "Minus8".
inline std::string NumberName(int n) {
  return (n < 0 ? "Minus" : "") + std::to_string(std::abs(n));
}

}  // namespace pimu::testing
