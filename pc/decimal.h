#pragma once
// Reading a decimal number from text the way std::from_chars does ([-]digits[.digits], with an
// exponent when allowed; all of the text), for the standard libraries that lack from_chars for
// floating point (the browser build's). Unlike from_chars it takes no "inf" or "nan".
#include <string_view>
#include <system_error>

namespace pimu {

// std::errc() on success; result_out_of_range when the number is too large or too small for a
// double (value is then undefined); invalid_argument when the text is not such a number.
std::errc ParseDecimal(std::string_view text, double& value, bool allowExponent);

}  // namespace pimu
