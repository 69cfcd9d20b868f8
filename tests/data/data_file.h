#pragma once
// Reading the committed files of data/ in the tests, byte for byte.
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pimu::testing {

inline std::string ReadDataFile(std::string_view name) {
  std::ifstream in(std::string(PIMU_SOURCE_DIR "/data/") + std::string(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The lines of a file that ends every line with CR LF. A lone CR or LF stays inside its line,
// and text after the last CR LF becomes a last line of its own, so both show up as faults.
inline std::vector<std::string> SplitCrLfLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos; start = end + 2)
    lines.emplace_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

// What a game text may hold: printable ASCII and the German letters in CP437
// (a 0x84, o 0x94, u 0x81, sz 0xE1, A 0x8E, O 0x99, U 0x9A with umlaut).
inline bool IsGameTextCharacter(unsigned char c) {
  constexpr std::string_view kGermanLetters = "\x84\x94\x81\xE1\x8E\x99\x9A";
  return (c >= 0x20 && c <= 0x7E) ||
         kGermanLetters.find(static_cast<char>(c)) != kGermanLetters.npos;
}

}  // namespace pimu::testing
