#include "tools/voice/band_snr.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

namespace pimu::voice {
namespace {

using Spectrum = std::vector<std::complex<double>>;

// Radix-2 FFT in place; the size is a power of two.
void Fft(Spectrum& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> root =
        std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= root;
      }
    }
  }
}

Spectrum SpectrumOf(const std::vector<double>& x, std::size_t size) {
  Spectrum s(size);
  for (std::size_t i = 0; i < x.size(); ++i) s[i] = x[i];
  Fft(s);
  return s;
}

}  // namespace

double BandSnrDb(const std::vector<double>& reference, const std::vector<double>& reproduction,
                 double sampleRate, double lowHertz, double highHertz) {
  if (reference.size() != reproduction.size()) throw std::invalid_argument("lengths differ");
  std::size_t size = 1;
  while (size < reference.size()) size <<= 1;
  const Spectrum ref = SpectrumOf(reference, size), out = SpectrumOf(reproduction, size);
  const auto first = static_cast<std::size_t>(std::ceil(lowHertz * size / sampleRate));
  const auto last = static_cast<std::size_t>(std::floor(highHertz * size / sampleRate));
  double refEnergy = 0;
  std::complex<double> cross = 0;
  for (std::size_t k = first; k <= last && k < size / 2; ++k) {
    refEnergy += std::norm(ref[k]);
    cross += out[k] * std::conj(ref[k]);
  }
  if (refEnergy == 0) throw std::invalid_argument("the reference is silent in the band");
  const double gain = cross.real() / refEnergy;
  double noise = 0;
  for (std::size_t k = first; k <= last && k < size / 2; ++k)
    noise += std::norm(out[k] - gain * ref[k]);
  return 10 * std::log10(gain * gain * refEnergy / noise);
}

}  // namespace pimu::voice
