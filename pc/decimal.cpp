#include "pc/decimal.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace pimu {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Moves i past a run of digits; true when there was at least one.
bool SkipDigits(std::string_view text, std::size_t& i) {
  std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > start;
}

}  // namespace

std::errc ParseDecimal(std::string_view text, double& value, bool allowExponent) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool whole = SkipDigits(text, i);
  bool fraction = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = SkipDigits(text, i);
  }
  if (!whole && !fraction) return std::errc::invalid_argument;
  if (allowExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!SkipDigits(text, i)) return std::errc::invalid_argument;
  }
  if (i != text.size()) return std::errc::invalid_argument;
  // What remains is a plain decimal number; the program keeps the C locale, in which strtod reads
  // it as from_chars would.
  std::string copy(text);
  errno = 0;
  value = std::strtod(copy.c_str(), nullptr);
  return errno == ERANGE ? std::errc::result_out_of_range : std::errc();
}

}  // namespace pimu
