#pragma once
// Sample files made in the test: a 7-byte header, the page count P and the bits.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/sound_timeline.h"
#include "speech/sample_player.h"
#include "tests/support/headless_game.h"

namespace pimu::testing {

// A sample of length data bytes: P first, then bytes counting 1, 2, 3, ... (never 0).
// headerLength replaces L in the header when it is not negative.
inline std::string SampleFile(int pages, std::size_t length, long headerLength = -1) {
  std::size_t l = headerLength < 0 ? length : static_cast<std::size_t>(headerLength);
  std::string bytes = {
      '\xFD', 0, 0, 0, 0, static_cast<char>(l & 0xFF), static_cast<char>((l >> 8) & 0xFF)};
  for (std::size_t i = 0; i < length; ++i) {
    bytes += i == 0 ? static_cast<char>(pages) : static_cast<char>(1 + (i - 1) % 255);
  }
  return bytes;
}

inline void WriteSample(const TempFolder& folder, int number, const std::string& bytes) {
  std::string name = SampleFileName(number);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  folder.Write(name, bytes);
}

inline std::vector<BitStreamEvent> Streams(Machine& m) {
  return FeedOf(m).sound().Timeline().Streams();
}
inline std::vector<ToneEvent> Tones(Machine& m) {
  return FeedOf(m).sound().Timeline().Tones();
}

}  // namespace pimu::testing
