/*
 * Both signals go through the same zero-padded transform, so one set of bins yields first the
 * fitted gain, then the leftover noise.
 */
#include "tools/voice/band_snr.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

#include "tools/voice/fft.h"

namespace pimu::voice {
namespace {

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
  // Rounding inward keeps only bins inside the band: 300 to 3400 Hz at 8000 Hz and size 8192 gives
  // 308 to 3481.
  const auto first = static_cast<std::size_t>(std::ceil(lowHertz * size / sampleRate));
  const auto last = static_cast<std::size_t>(std::floor(highHertz * size / sampleRate));
  double refEnergy = 0;
  std::complex<double> cross = 0;
  for (std::size_t k = first; k <= last && k < size / 2; ++k) {
    refEnergy += std::norm(ref[k]);
    cross += out[k] * std::conj(ref[k]);
  }
  // A band holding no bins also ends here, before the division.
  if (refEnergy == 0) throw std::invalid_argument("the reference is silent in the band");
  // Least-squares real gain; a phase shift therefore counts as noise.
  const double gain = cross.real() / refEnergy;
  double noise = 0;
  for (std::size_t k = first; k <= last && k < size / 2; ++k)
    noise += std::norm(out[k] - gain * ref[k]);
  // The transform's scale cancels in this ratio.
  return 10 * std::log10(gain * gain * refEnergy / noise);
}

}  // namespace pimu::voice
