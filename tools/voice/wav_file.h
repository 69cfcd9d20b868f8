#pragma once
// Reading and writing mono 16-bit PCM WAV files, the form espeak-ng writes.
#include <stdexcept>
#include <string>
#include <vector>

namespace pimu::voice {

struct Sound16 {
  double sampleRate = 0;
  std::vector<double> samples;  // full scale is 1.0
};

struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Sound16 ReadWav(const std::string& path);
// Samples are clipped to full scale.
void WriteWav(const std::string& path, const Sound16& sound);

}  // namespace pimu::voice
