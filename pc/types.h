#pragma once
// Basic number types and the rounding rule shared by the whole game.
#include <cmath>
#include <cstdint>

namespace pimu {

// The game's numbers are signed 16-bit integers unless said otherwise.
using i16 = std::int16_t;

// Real to integer the way the game converts: nearest integer, halves to the even neighbour.
inline int RoundEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

// Keeps a wider result within 16 bits the way a 16-bit store would wrap it.
inline i16 Wrap16(long value) {
  return static_cast<i16>(static_cast<std::uint16_t>(value));
}

}  // namespace pimu
