// Reading decimal numbers without from_chars must read what from_chars reads, and refuse what it
// refuses.
#include "pc/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace pimu {
namespace {

TEST(DecimalTest, AgreesWithFromChars) {
  const char* texts[] = {"0",      "12",   "-3",    "4.25",   ".5",   "7.",   "-0.125", "1e3",
                         "2.5E-2", "1e+2", "1e400", "1e-400", "",     "-",    ".",      "+1",
                         "1e",     "1e+",  "12a",   " 1",     "0x10", "1.2.3"};
  for (bool exponent : {true, false}) {
    for (const char* text : texts) {
      std::string s(text);
      double want = 0, have = 0;
      auto format = exponent ? std::chars_format::general : std::chars_format::fixed;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), want, format);
      std::errc expected = ec;
      if (ec == std::errc() && end != s.data() + s.size()) expected = std::errc::invalid_argument;
      std::errc got = ParseDecimal(s, have, exponent);
      // from_chars without an exponent stops before "e"; a whole text must be a number.
      EXPECT_EQ(got, expected) << '"' << s << "\" exponent " << exponent;
      if (expected == std::errc()) {
        EXPECT_EQ(have, want) << s;
      }
    }
  }
}

// The one difference: no caller wants infinities, so they are no numbers here.
TEST(DecimalTest, InfinityAndNanAreNoNumbers) {
  double value = 0;
  for (const char* text : {"inf", "-inf", "nan", "infinity"}) {
    EXPECT_EQ(ParseDecimal(text, value, true), std::errc::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace pimu
