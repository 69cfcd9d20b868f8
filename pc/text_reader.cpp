/*
 * Takes fields, numbers and lines one after another from a text in memory, all moving the same
 * position, so the kinds of read can be mixed. A read at the end of the text gives nullopt;
 * otherwise it also consumes the separator or line end after its item. Numbers pass through
 * NumberValue, which always yields a 16-bit value.
 */
#include "pc/text_reader.h"

#include <cmath>
#include <system_error>

#include "pc/ascii_case.h"
#include "pc/decimal.h"

namespace pimu {
namespace {

constexpr char kEndOfFileMark = '\x1A';  // Ctrl-Z: DOS editors end text files with it

}  // namespace

// Reads a number from the front and ignores what follows: "12abc" gives 12, "abc" or an empty
// field 0. A 'd' exponent is passed on as 'e', so "1.5D2" gives 150.
i16 NumberValue(std::string_view field) {
  std::string clean;
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') clean += field[i++];
    return i > start;
  };
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  bool any = digits();
  if (i < field.size() && field[i] == '.') {
    clean += field[i++];
    // digits() must come first: after "2" in "2.75", any is already true and || would skip the
    // fraction.
    any = digits() || any;
  }
  if (!any) return 0;
  if (i < field.size() && (LowerAscii(field[i]) == 'e' || LowerAscii(field[i]) == 'd')) {
    std::size_t mark = i;
    std::string mantissa = clean;
    clean += 'e';
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) clean += field[i++];
    if (!digits()) {
      clean = mantissa;  // "12E" is 12
      i = mark;
    }
  }
  double value = 0;
  if (ParseDecimal(clean, value, true) == std::errc::result_out_of_range) {
    // Too small to tell from 0, or far beyond 16 bits.
    value = clean.find("e-") != std::string::npos ? 0.0 : 1e300;
  }
  if (negative) value = -value;
  // Rounding comes before the range checks, and those before the cast, which is undefined for
  // values outside 16 bits.
  value = std::nearbyint(value);
  if (value > 32767) return 32767;
  if (value < -32768) return -32768;
  return static_cast<i16>(value);
}

TextReader::TextReader(std::string text) : text_(std::move(text)) {
  auto mark = text_.find(kEndOfFileMark);
  if (mark != std::string::npos) text_.resize(mark);
}

void TextReader::SkipBlanks() {
  while (!AtEnd() && Peek() == ' ') ++pos_;
}

// CR LF counts as one line end; taken separately it would produce an extra empty line.
void TextReader::SkipLineEnd() {
  if (AtEnd()) return;
  if (Peek() == '\r') {
    ++pos_;
    if (!AtEnd() && Peek() == '\n') ++pos_;
  } else if (Peek() == '\n') {
    ++pos_;
  }
}

void TextReader::SkipSeparator() {
  if (AtEnd()) return;
  if (Peek() == ',') {
    ++pos_;
  } else {
    SkipLineEnd();
  }
}

// Commas inside quotes belong to the field, and an unclosed quote stops at the line end. "a,,b"
// has an empty middle field, but "a," yields just "a" and then nullopt.
std::optional<std::string> TextReader::ReadField() {
  if (AtEnd()) return std::nullopt;
  SkipBlanks();
  std::string field;
  if (!AtEnd() && Peek() == '"') {
    // What follows the closing quote up to the separator is dropped.
    ++pos_;
    while (!AtEnd() && Peek() != '"' && !AtLineEnd()) field += text_[pos_++];
    if (!AtEnd() && Peek() == '"') {
      ++pos_;
      while (!AtEnd() && Peek() != ',' && !AtLineEnd()) ++pos_;
    }
  } else {
    while (!AtEnd() && Peek() != ',' && !AtLineEnd()) field += text_[pos_++];
  }
  SkipSeparator();
  return field;
}

// Blank lines before the number are skipped, and a blank ends it as a comma does: "1 2,3" gives 1,
// 2, 3. An empty field counts as 0.
std::optional<i16> TextReader::ReadNumber() {
  while (!AtEnd() && (Peek() == ' ' || AtLineEnd())) ++pos_;
  if (AtEnd()) return std::nullopt;
  std::size_t start = pos_;
  while (!AtEnd() && Peek() != ',' && Peek() != ' ' && !AtLineEnd()) ++pos_;
  i16 value = NumberValue(std::string_view(text_).substr(start, pos_ - start));
  // Blanks after the number, then the comma or line end that ends the field.
  SkipBlanks();
  SkipSeparator();
  return value;
}

std::optional<std::string> TextReader::ReadLine() {
  if (AtEnd()) return std::nullopt;
  std::size_t start = pos_;
  while (!AtEnd() && !AtLineEnd()) ++pos_;
  std::string line = text_.substr(start, pos_ - start);
  SkipLineEnd();
  return line;
}

}  // namespace pimu
