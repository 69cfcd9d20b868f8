/*
 * Converts between WAV bytes and samples scaled to 1.0, holding the whole file in memory either
 * way. Reading walks the chunks in file order, takes the rate from the format chunk and returns at
 * the first data chunk; writing emits a fixed 44-byte header and then the samples. Failures are
 * thrown as WavError.
 */
#include "tools/voice/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace pimu::voice {
namespace {

// Does no bounds check: the caller must ensure four bytes from at. The top byte is widened to
// unsigned first, since shifting it by 24 as an int could reach the sign bit.
std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

Sound16 ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WavError("cannot open " + path);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    throw WavError(path + " is not a WAV file");
  Sound16 sound;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    // espeak-ng streams its WAV and may leave the chunk size open (0 or 0xFFFFFFFF).
    std::size_t size = Le32(b, at + 4);
    const std::size_t body = at + 8;
    // Must come before the overrun check, so that an open or too large data size becomes the rest
    // of the file instead of an error.
    if (id == "data" && (size == 0 || body + size > b.size())) size = b.size() - body;
    if (body + size > b.size()) throw WavError(path + ": chunk " + id + " runs past the end");
    if (id == "fmt ") {
      // The size test comes first and keeps the field reads inside the chunk.
      if (size < 16 || Le16(b, body) != 1 || Le16(b, body + 2) != 1 || Le16(b, body + 14) != 16)
        throw WavError(path + ": only mono 16-bit PCM is read");
      sound.sampleRate = Le32(b, body + 4);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) throw WavError(path + ": data before format");
      sound.samples.reserve(size / 2);
      // An odd last byte is dropped.
      for (std::size_t i = 0; i + 1 < size; i += 2)
        sound.samples.push_back(static_cast<std::int16_t>(Le16(b, body + i)) / 32768.0);
      return sound;
    }
    // Chunks are padded to even length: a size of 5 advances 6 bytes past the body.
    at = body + size + (size & 1);
  }
  throw WavError(path + " has no sound data");
}

void WriteWav(const std::string& path, const Sound16& sound) {
  const auto count = static_cast<std::uint32_t>(sound.samples.size());
  const auto rate = static_cast<std::uint32_t>(std::lround(sound.sampleRate));
  std::string out = "RIFF";
  // Counts everything after the first 8 bytes: 100 samples give 236 in a 244-byte file.
  Put32(out, 36 + 2 * count);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, 2 * count);
  for (double s : sound.samples) {
    // The top is one step below 1.0, because 32768 does not fit in 16 signed bits.
    const double clipped = std::clamp(s, -1.0, 32767.0 / 32768.0);
    Put16(out,
          static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32768.0))));
  }
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) throw WavError("cannot write " + path);
}

}  // namespace pimu::voice
