/*
 * Assigns each character of a padded text its bubble line; WrapText gathers the lines from these
 * numbers, and Speak moves its cursor by them.
 */
#include "speech/word_wrap.h"

namespace pimu {

char UpperCaseLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::vector<int> WrapLineNumbers(std::string_view padded) {
  std::vector<int> lines(padded.size(), 0);
  int column = 0;
  int line = 0;
  for (std::size_t i = 0; i < padded.size(); ++i) {
    ++column;
    if (padded[i] == ' ' && i + 1 < padded.size()) {
      // Position of the next blank counted from the character after this one (1 = right
      // after it), 0 when none follows.
      std::size_t next = padded.find(' ', i + 1);
      // Counts the word plus its closing blank: at column 28 four letters give 5 + 28 = 33 and
      // break, three still fit.
      int word = next == std::string_view::npos ? 0 : static_cast<int>(next - i);
      if (word + column > kBubbleWidth) {
        // Zero leaves the new line's leading blank uncounted.
        column = 0;
        ++line;
      }
    }
    lines[i] = line;
  }
  return lines;
}

std::vector<std::string> WrapText(std::string_view padded) {
  std::vector<std::string> out;
  std::vector<int> lines = WrapLineNumbers(padded);
  for (std::size_t i = 0; i < padded.size(); ++i) {
    if (static_cast<std::size_t>(lines[i]) >= out.size()) out.resize(lines[i] + 1);
    out[lines[i]] += UpperCaseLetter(padded[i]);
  }
  return out;
}

}  // namespace pimu
