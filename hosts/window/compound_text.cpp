#include "hosts/window/compound_text.h"

#include <algorithm>

namespace pimu {
namespace {

// Switches to and from a segment in UTF-8 (ISO 2022's "other coding system").
constexpr std::string_view kBeginUtf8 = "\x1b%G";
constexpr std::string_view kEndUtf8 = "\x1b%@";
// Compound text starts with ASCII on the left half and Latin-1's upper half on the right one;
// the C1 controls between them have no place there.
constexpr char32_t kFirstLatin1Letter = 0xA0;
constexpr char32_t kLastLatin1 = 0xFF;

// The length of the UTF-8 sequence that begins with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

char32_t CodePoint(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  char32_t value = lead & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    value = (value << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return value;
}

}  // namespace

std::string CompoundText(std::string_view utf8) {
  std::string out;
  bool inUtf8 = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string_view sequence = utf8.substr(i, length);
    const char32_t c = CodePoint(sequence);
    const bool plain = c < 0x80 || (c >= kFirstLatin1Letter && c <= kLastLatin1);
    if (plain == inUtf8) {
      out += inUtf8 ? kEndUtf8 : kBeginUtf8;
      inUtf8 = !inUtf8;
    }
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += sequence;
    }
    i += length;
  }
  if (inUtf8) out += kEndUtf8;
  return out;
}

}  // namespace pimu
