// The speech laid out around the player's chunk edges.
#include "tools/voice/chunk_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/voice/sample_file.h"

namespace pimu::voice {
namespace {

constexpr long kPageCountBits = 8;

ChunkBreak Break() {
  ChunkBreak gap;
  gap.rampBits = 600;
  gap.restBits = 1000;
  gap.fadeBits = 200;
  gap.windowBits = 400;
  gap.quiet = 0.01;
  return gap;
}

// A steady voice: a tone of the given loudness, with silent stretches where asked.
std::vector<double> Voice(std::size_t bits, double amplitude = 0.5) {
  std::vector<double> x(bits);
  for (std::size_t n = 0; n < bits; ++n)
    x[n] = amplitude * std::sin(2 * std::numbers::pi * static_cast<double>(n) / 97.0);
  return x;
}

double Level(const std::vector<double>& laidOut, long streamBit) {
  return laidOut.at(static_cast<std::size_t>(streamBit - kPageCountBits));
}

TEST(ChunkLayout, TheLineRestsAroundEveryChunkEdgeAndEveryBitOfSpeechIsPlayed) {
  const ChunkBreak gap = Break();
  for (int loadOffset : {kNumberedLoadOffset, kTestLoadOffset}) {
    SCOPED_TRACE(loadOffset);
    const std::vector<double> speech = Voice(100'000);
    const std::vector<double> out = LayOutAroundChunkEdges(speech, loadOffset, gap);
    const long end = kPageCountBits + static_cast<long>(out.size());
    ASSERT_GT(end, 100'000);
    EXPECT_EQ(out.front(), -1.0);
    EXPECT_NEAR(out.back(), -1.0, 1e-4);
    const std::vector<long> edges = ChunkEdgeBits(loadOffset, kPageCountBits, end);
    ASSERT_GE(edges.size(), 6u);
    for (long edge : edges) {
      for (long bit = std::max(kPageCountBits, edge - gap.restBits / 2);
           bit < std::min(end, edge + gap.restBits / 2); ++bit)
        ASSERT_EQ(Level(out, bit), -1.0) << "bit " << bit << " by the edge at " << edge;
    }
    // The tone is all there: its crests come out once each (the ramps never rise above the
    // middle), but for the short fades at the cuts.
    const auto crests = [](const std::vector<double>& x) {
      return std::count_if(x.begin(), x.end(), [](double v) { return v > 0.2; });
    };
    EXPECT_LE(crests(out), crests(speech));
    EXPECT_GT(crests(out), crests(speech) * 97 / 100);
  }
}

TEST(ChunkLayout, EdgesLieAtTheChunksOfTheBuffer) {
  // A numbered sample is loaded 4,000 bytes in: its first edge is 96 bytes behind the load
  // position, the others a chunk apart. The test sample loops, so its start is an edge too.
  EXPECT_EQ(ChunkEdgeBits(kNumberedLoadOffset, 0, 40'000),
            (std::vector<long>{768, 17'152, 33'536}));
  EXPECT_EQ(ChunkEdgeBits(kTestLoadOffset, 0, 40'000), (std::vector<long>{0, 16'384, 32'768}));
}

TEST(ChunkLayout, ACutFallsIntoAPauseAndThePauseMakesRoomForTheRest) {
  const ChunkBreak gap = Break();
  // Speech that fills the first chunk after the lead-in and more, with a pause a little before
  // where the first piece has to end.
  std::vector<double> speech = Voice(40'000);
  const long pauseFrom = 12'000, pauseTo = 13'500;
  for (long n = pauseFrom; n < pauseTo; ++n) speech[static_cast<std::size_t>(n)] = 0.0;
  const std::vector<double> out = LayOutAroundChunkEdges(speech, kNumberedLoadOffset, gap);

  // The first piece plays the tone unchanged up to the pause and ends in it: from there to the
  // edge at 17,152 the line rests.
  const long firstPiece = 768 + gap.restBits / 2 + gap.rampBits;
  for (long n = gap.fadeBits; n < pauseFrom; ++n)
    ASSERT_EQ(Level(out, firstPiece + n), speech[static_cast<std::size_t>(n)]) << n;
  for (long bit = firstPiece + pauseTo + gap.rampBits; bit < 17'152; ++bit)
    ASSERT_EQ(Level(out, bit), -1.0) << bit;
  // The pause is not played again after the edge: the next piece starts with the tone.
  const long nextPiece = 17'152 + gap.restBits / 2 + gap.rampBits;
  double loudness = 0;
  for (long bit = nextPiece + gap.fadeBits; bit < nextPiece + gap.fadeBits + 200; ++bit)
    loudness = std::max(loudness, std::abs(Level(out, bit)));
  EXPECT_GT(loudness, 0.4);
}

}  // namespace
}  // namespace pimu::voice
