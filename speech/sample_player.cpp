// Loading a 1-bit speech sample into the sample buffer and playing it through the speaker in
// chunks of eight pages, with the caller's step between the chunks.
#include "speech/sample_player.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pimu {

namespace {

constexpr std::size_t kHeaderBytes = 7;
constexpr int kPageBytes = 256;

}  // namespace

std::string SampleFileName(int sampleNumber) {
  if (sampleNumber == kTestSampleNumber) return "Say_test.ton";
  std::string digits = std::to_string(sampleNumber);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return "TON_4BR\\SAY_" + digits + ".ton";
}

void PlaySample(Game& game, int sampleNumber, const std::function<void()>& beforeChunk,
                const std::function<void()>& afterChunk) {
  Machine& m = game.machine;
  const std::string name = SampleFileName(sampleNumber);
  const bool testSample = sampleNumber == kTestSampleNumber;
  const std::size_t loadAt = testSample ? 0 : kNumberedLoadOffset;

  std::vector<std::uint8_t> buffer(kSampleBufferSize, 0);
  std::vector<std::uint8_t> header = m.Files().ReadFileBytes(name, 0, kHeaderBytes);
  if (header.size() < kHeaderBytes)
    m.EndProgram(EndReason::Error, "Eingabe nach Dateiende: " + name);
  std::size_t length = header[5] | (header[6] << 8);
  // A file longer than the buffer behind its load position is played as far as it fits.
  std::size_t fits = std::min(length, buffer.size() - loadAt);
  std::vector<std::uint8_t> data = m.Files().ReadFileBytes(name, kHeaderBytes, fits);
  if (data.size() < fits) m.EndProgram(EndReason::Error, "Eingabe nach Dateiende: " + name);
  std::copy(data.begin(), data.end(), buffer.begin() + static_cast<std::ptrdiff_t>(loadAt));

  // The page count in the first data byte governs how much is played, always counted from the
  // buffer's start: a numbered sample begins with the silence in front of its load position.
  const int pages = buffer[loadAt];
  do {
    bool played = false;
    for (int page = 1; page <= pages; page += 8) {
      std::size_t from = static_cast<std::size_t>(page - 1) * kPageBytes;
      // A page count that asks for more than the buffer holds stops at its end.
      if (from >= buffer.size()) break;
      std::size_t count = std::min<std::size_t>(kChunkBytes, buffer.size() - from);
      if (beforeChunk) beforeChunk();
      // The speed is read afresh for every chunk; a hand-edited speed below 1 plays at 1.
      int bitDelay = std::max<int>(game.SpeechSpeed, 1);
      // The player holds the interrupts for the chunk and leaves the speaker disconnected.
      m.PlayBits(buffer.data() + from, count, bitDelay);
      played = true;
      if (afterChunk) afterChunk();
    }
    // A test sample with nothing to play still gives the set-up screen its key step.
    if (testSample && !played) {
      if (!afterChunk) return;
      afterChunk();
    }
  } while (testSample);
}

}  // namespace pimu
