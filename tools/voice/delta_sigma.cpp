/*
 * Converts between a bit stream held one bit per element and packed bytes, bit i landing in byte i
 * / 8 at position i % 8.
 */
#include "tools/voice/delta_sigma.h"

namespace pimu::voice {

std::vector<std::uint8_t> PackBits(const std::vector<std::uint8_t>& bits) {
  // Rounding up keeps a partial last byte: 9 bits take 2 bytes.
  std::vector<std::uint8_t> bytes((bits.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (1u << (i % 8)));
  return bytes;
}

std::vector<std::uint8_t> UnpackBits(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> bits;
  bits.reserve(bytes.size() * 8);
  for (std::uint8_t b : bytes)
    for (int i = 0; i < 8; ++i) bits.push_back(static_cast<std::uint8_t>((b >> i) & 1));
  return bits;
}

}  // namespace pimu::voice
