#pragma once
// First-order delta-sigma modulation to one bit: the integrator sums input minus output, and the
// output bit is the integrator's sign. Bit 1 stands for +1 (speaker line high), bit 0 for -1.
#include <cstdint>
#include <vector>

namespace pimu::voice {

struct DeltaSigma {
  double integrator = 0;

  // One free step: returns the bit for input x (inputs within -1..1 keep it stable).
  int Step(double x) {
    const double v = integrator + x;
    const int bit = v >= 0 ? 1 : 0;
    integrator = v - (bit ? 1.0 : -1.0);
    return bit;
  }
  // A step whose bit is given; the integrator carries the difference into the following bits.
  void Force(double x, int bit) { integrator += x - (bit ? 1.0 : -1.0); }
};

// Packs bits (0 or 1 each) into bytes, least significant bit first; the last byte is padded with 0.
std::vector<std::uint8_t> PackBits(const std::vector<std::uint8_t>& bits);
// The reverse: every bit of every byte, least significant first.
std::vector<std::uint8_t> UnpackBits(const std::vector<std::uint8_t>& bytes);

}  // namespace pimu::voice
