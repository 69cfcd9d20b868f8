/*
 * Turns a modulator input into the bytes of a sample file, and checks such a file when it is read
 * back. BuildSampleImage sizes the sample in whole chunks, pads the voice with rest, tries the
 * page counts that play exactly that many chunks and modulates with the one whose click is lowest.
 * The page count is itself played as the stream's first eight bits, so the trial and the final
 * encoding both force those bits into the modulator.
 */
#include "tools/voice/sample_file.h"

#include <cstdio>
#include <limits>

#include "tools/voice/delta_sigma.h"

namespace pimu::voice {
namespace {

// The modulator's input for the whole played stream behind the load position: the page count's
// eight bits at rest, the voice, and rest to the end of the last chunk.
std::vector<double> PlayedStream(const std::vector<double>& voice, int loadOffset, int chunks) {
  const std::size_t bits = static_cast<std::size_t>(chunks * kChunkBytes - loadOffset) * 8;
  std::vector<double> stream(bits, -1.0);
  std::copy(voice.begin(), voice.end(), stream.begin() + 8);
  return stream;
}

// The page count goes out low bit first. Forcing its bits through the modulator, not just writing
// them, lets the voice bits that follow work off the error they leave.
std::vector<std::uint8_t> Modulate(const std::vector<double>& stream, int pageCount) {
  DeltaSigma modulator;
  std::vector<std::uint8_t> bits(stream.size());
  for (std::size_t n = 0; n < stream.size(); ++n) {
    if (n < 8) {
      bits[n] = static_cast<std::uint8_t>((pageCount >> n) & 1);
      modulator.Force(stream[n], bits[n]);
    } else {
      bits[n] = static_cast<std::uint8_t>(modulator.Step(stream[n]));
    }
  }
  return bits;
}

std::string Seconds(double bits, double bitRate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", bits / bitRate);
  return text;
}

}  // namespace

// The extra byte is the page count. At offset 4,000, 10,000 voice bits need 4,000 + 1 + 1,250 =
// 5,251 bytes, so 3 chunks, which page counts 17 to 24 all play.
int ChunksNeeded(std::size_t voiceBits, int loadOffset) {
  const std::size_t bytes = static_cast<std::size_t>(loadOffset) + 1 + (voiceBits + 7) / 8;
  return static_cast<int>((bytes + kChunkBytes - 1) / kChunkBytes);
}
int FirstPageCount(int chunks) {
  return 8 * (chunks - 1) + 1;
}
int LastPageCount(int chunks) {
  return 8 * chunks;
}

// Both modulators get the same input and differ only in the first eight bits, so the summed
// difference is due to the page count alone.
double PageCountClick(const std::vector<double>& stream, int pageCount, int windowBits) {
  DeltaSigma forced, free;
  double click = 0;
  const std::size_t end = std::min(stream.size(), static_cast<std::size_t>(8 + windowBits));
  for (std::size_t n = 0; n < end; ++n) {
    if (n < 8)
      forced.Force(stream[n], (pageCount >> n) & 1);
    else
      forced.Step(stream[n]);
    free.Step(stream[n]);
    const double d = forced.integrator - free.integrator;
    click += d * d;
  }
  return click;
}

SampleImage BuildSampleImage(const SampleRequest& request) {
  const int chunks = ChunksNeeded(request.voice.size(), request.loadOffset);
  const int dataBytes = chunks * kChunkBytes - request.loadOffset;
  if (chunks > kMaxChunks || request.loadOffset + dataBytes > kBufferBytes) {
    // One byte of the room goes to the page count, as in ChunksNeeded.
    const double roomBits = (kMaxChunks * kChunkBytes - request.loadOffset - 1) * 8.0;
    throw SampleTooLong(request.name + ": too long for a sample, " +
                        Seconds(static_cast<double>(request.voice.size()), request.bitRate) +
                        " of sound need " + std::to_string(chunks) + " chunks, the buffer holds " +
                        std::to_string(kMaxChunks) + " (" + Seconds(roomBits, request.bitRate) +
                        ")");
  }
  const std::vector<double> stream = PlayedStream(request.voice, request.loadOffset, chunks);

  SampleImage image;
  image.chunks = chunks;
  double quietest = std::numeric_limits<double>::infinity();
  // Eight candidates play the same length, so the choice affects only the click. On a tie the
  // lowest count stays.
  for (int p = FirstPageCount(chunks); p <= LastPageCount(chunks); ++p) {
    const double click = PageCountClick(stream, p, request.clickWindowBits);
    if (click < quietest) {
      quietest = click;
      image.pageCount = p;
    }
  }

  const std::vector<std::uint8_t> data = PackBits(Modulate(stream, image.pageCount));
  // The length covers page count, voice and padding: 3 chunks at offset 4,000 give 6,144 - 4,000 =
  // 2,144 bytes, stored as 0x60, 0x08.
  image.file = {0xFD,
                0,
                0,
                0,
                0,
                static_cast<std::uint8_t>(dataBytes & 0xFF),
                static_cast<std::uint8_t>(dataBytes >> 8)};
  image.file.insert(image.file.end(), data.begin(), data.end());
  return image;
}

std::vector<std::uint8_t> SampleData(const std::vector<std::uint8_t>& file, int loadOffset) {
  // Must come first: the length bytes and the page count are read by index below.
  if (file.size() < kHeaderBytes + 1) throw std::runtime_error("sample file too short");
  const int length = file[5] | (file[6] << 8);
  if (static_cast<std::size_t>(kHeaderBytes + length) != file.size())
    throw std::runtime_error("sample file length " + std::to_string(file.size()) +
                             " does not match its header's " + std::to_string(length));
  if (loadOffset + length > kBufferBytes)
    throw std::runtime_error("sample data does not fit the buffer behind its load position");
  const int pageCount = file[kHeaderBytes];
  // Page count 152 plays 19 chunks, 38,912 bytes, and passes; 153 would play 20, 40,960 bytes, and
  // is refused.
  const int played = (pageCount + 7) / 8 * kChunkBytes;
  if (played > kBufferBytes) throw std::runtime_error("page count plays past the buffer");
  return std::vector<std::uint8_t>(file.begin() + kHeaderBytes, file.end());
}

}  // namespace pimu::voice
