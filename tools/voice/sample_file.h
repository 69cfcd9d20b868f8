#pragma once
// The speaker sample file (".ton"): a 7-byte load header (0xFD, segment, offset, data byte count L,
// little-endian), then L data bytes, the first of which is the page count P. The player loads the
// data into a 40,002-byte buffer (numbered samples at offset 4,000, the test sample at 0) and plays
// ceil(P / 8) chunks of 2,048 bytes counted from the buffer's start, P included.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pimu::voice {

constexpr int kBufferBytes = 40'002;
constexpr int kChunkBytes = 2'048;
constexpr int kNumberedLoadOffset = 4'000;
constexpr int kTestLoadOffset = 0;
constexpr int kHeaderBytes = 7;
constexpr int kMaxChunks = kBufferBytes / kChunkBytes;  // 19

// A line that does not fit the buffer. The message names the line.
struct SampleTooLong : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SampleRequest {
  // The modulator's input at the bit rate, starting and ending at rest (-1).
  std::vector<double> voice;
  int loadOffset = kNumberedLoadOffset;
  // Bits after the page count over which its click is weighed (the rest ramp).
  int clickWindowBits = 0;
  // For error messages: which line this is, and the bit rate for the durations.
  std::string name;
  double bitRate = 44'100;
};

struct SampleImage {
  std::vector<std::uint8_t> file;  // header and data, ready to write
  int pageCount = 0;               // P
  int chunks = 0;                  // ceil(P / 8)
};

// Chunks needed to play a voice of the given length in bits from the given load offset.
int ChunksNeeded(std::size_t voiceBits, int loadOffset);
// The page counts that play exactly that many chunks: 8 * (chunks - 1) + 1 to 8 * chunks.
int FirstPageCount(int chunks);
int LastPageCount(int chunks);

// How loud the page count byte clicks, played where it stands: the modulator is run with the
// byte's bits forced, and the click is the sum of squares, over the byte and the window after it,
// of the difference between its integrator and that of a free run. The integrator is the running
// sum of input minus output, so this is the low-frequency energy of the step the byte puts in.
double PageCountClick(const std::vector<double>& stream, int pageCount, int windowBits);

// Encodes the voice, picks the quietest page count and lays out the file. Throws SampleTooLong.
SampleImage BuildSampleImage(const SampleRequest& request);

// The data bytes of a file (after the header) and the checks the player relies on. Throws
// std::runtime_error when the file is malformed or breaks the buffer limits.
std::vector<std::uint8_t> SampleData(const std::vector<std::uint8_t>& file, int loadOffset);

}  // namespace pimu::voice
