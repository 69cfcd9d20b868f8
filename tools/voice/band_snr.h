#pragma once
// Signal-to-noise ratio of a reproduction against its reference within a frequency band.
#include <vector>

namespace pimu::voice {

// Both signals at sampleRate and of equal length. Only the band [lowHertz, highHertz] counts:
// the reproduction is compared with the reference scaled by the gain that fits it best there,
// and the result is the reference's band energy over the band energy of the difference, in dB.
double BandSnrDb(const std::vector<double>& reference, const std::vector<double>& reproduction,
                 double sampleRate, double lowHertz, double highHertz);

}  // namespace pimu::voice
