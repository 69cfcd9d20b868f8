#pragma once
// How a line is broken in the speech bubble: the column count runs over the padded text, and at
// every blank the next word, with the blank after it, must still fit within 32 columns;
// otherwise the line breaks and that blank begins the next one.
#include <string>
#include <string_view>
#include <vector>

namespace pimu {

constexpr int kBubbleWidth = 32;

// a-z become A-Z; every other character (umlauts too) stays as it is.
char UpperCaseLetter(char c);

// For every character of the padded text, the bubble line it is printed on (0 the first).
std::vector<int> WrapLineNumbers(std::string_view padded);

// The bubble lines as printed: upper-cased, each wrapped line beginning with its blank.
std::vector<std::string> WrapText(std::string_view padded);

}  // namespace pimu
