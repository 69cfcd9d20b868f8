#pragma once
// A radix-2 FFT in place, for measuring sound (the speech round trip, the desktop sound check).
#include <complex>
#include <vector>

namespace pimu::voice {

using Spectrum = std::vector<std::complex<double>>;

// The size must be a power of two.
void Fft(Spectrum& a);

}  // namespace pimu::voice
