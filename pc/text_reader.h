#pragma once
// The reading rules of the game's text files, over text already read: fields, numbers and lines
// as BASIC reads them. Every read gives nothing once the text has run out.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "pc/types.h"

namespace pimu {

// BASIC's VAL for a number field: optional sign, digits, a fraction and an exponent (E or D);
// whatever follows is ignored and text that is no number reads as 0. The value is rounded to
// the nearest integer, halves to even, and held within 16 bits.
i16 NumberValue(std::string_view field);

class TextReader {
 public:
  // The text ends at its first Ctrl-Z, as DOS editors mark the end of a file.
  explicit TextReader(std::string text);

  // Text up to a comma or the line end (CR LF consumed); leading blanks skipped. A field that
  // begins with a double quote runs to the closing quote.
  std::optional<std::string> ReadField();
  // A 16-bit integer; leading blanks and line ends skipped; ends at a comma or the line end.
  std::optional<i16> ReadNumber();
  // The rest of the line without its end (CR LF, a lone LF or a lone CR).
  std::optional<std::string> ReadLine();
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  char Peek() const { return text_[pos_]; }
  bool AtLineEnd() const { return !AtEnd() && (Peek() == '\r' || Peek() == '\n'); }
  void SkipBlanks();
  void SkipLineEnd();
  void SkipSeparator();

  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace pimu
