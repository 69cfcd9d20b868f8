// The sample file layout and its limits, the page count choice and the 1-bit modulator.
#include "tools/voice/sample_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "tools/voice/band_snr.h"
#include "tools/voice/delta_sigma.h"

namespace pimu::voice {
namespace {

// A voice at -1.0 throughout keeps the line low, so a bit set in the data can only come from the
// page count. The name is what a refusal has to quote.
SampleRequest RestingVoice(std::size_t bits, int loadOffset) {
  SampleRequest request;
  request.voice.assign(bits, -1.0);
  request.loadOffset = loadOffset;
  request.clickWindowBits = 1764;
  request.name = "situation 4 entry 2 (sample 322, \"Jetzt du!\")";
  return request;
}

struct ChunkCase {
  std::size_t voiceBits;
  int loadOffset;
  int chunks;
};

TEST(SampleFile, ChunksCoverTheLoadOffsetThePageCountAndTheVoice) {
  // The bytes to cover are the load offset, one for the page count and the voice bits rounded up
  // to whole bytes. One bit more than 95 * 8 needs a 96th byte, which makes 4,097 and opens a
  // third chunk of 2,048.
  const ChunkCase cases[] = {
      {0, kNumberedLoadOffset, 2},       // 4,001 bytes already pass the first chunk
      {95 * 8, kNumberedLoadOffset, 2},  // 4,000 + 1 + 95 = 4,096 fills two chunks exactly
      {95 * 8 + 1, kNumberedLoadOffset, 3}, {0, kTestLoadOffset, 1},
      {2047 * 8, kTestLoadOffset, 1},       {2047 * 8 + 1, kTestLoadOffset, 2},
  };
  for (const ChunkCase& c : cases)
    EXPECT_EQ(ChunksNeeded(c.voiceBits, c.loadOffset), c.chunks)
        << c.voiceBits << " bits at offset " << c.loadOffset;
}

TEST(SampleFile, HeaderLengthAndPageCountDescribeWhatIsPlayed) {
  for (int loadOffset : {kNumberedLoadOffset, kTestLoadOffset}) {
    // 760 and 761 bits lie on either side of a chunk edge at the numbered offset, and the last
    // value is the longest voice that fits there.
    for (std::size_t bits :
         {std::size_t{0}, std::size_t{760}, std::size_t{761}, std::size_t{90'000},
          std::size_t{(kMaxChunks * kChunkBytes - 4001) * 8}}) {
      SCOPED_TRACE(testing::Message() << bits << " bits at offset " << loadOffset);
      const SampleImage image = BuildSampleImage(RestingVoice(bits, loadOffset));
      const std::vector<std::uint8_t>& f = image.file;
      // This stops the test on a short file, since the bytes read below would lie past its end.
      ASSERT_GE(f.size(), 8u);
      EXPECT_EQ(f[0], 0xFD);
      // The length is stored low byte first. 760 bits at offset 4,000 fill two chunks, so it is
      // 4,096 - 4,000 = 96: f[5] is 96 and f[6] is 0.
      const int length = f[5] | (f[6] << 8);
      // The length counts the page count byte and the voice, but not the header.
      EXPECT_EQ(static_cast<std::size_t>(length) + kHeaderBytes, f.size());
      // The data runs exactly to the end of the last chunk played.
      EXPECT_EQ(loadOffset + length, image.chunks * kChunkBytes);
      EXPECT_EQ(image.chunks, ChunksNeeded(bits, loadOffset));
      EXPECT_EQ(f[kHeaderBytes], image.pageCount);
      // Eight page counts share each number of chunks, as the division rounds up: 9 to 16 all play
      // two.
      EXPECT_EQ((image.pageCount + 7) / 8, image.chunks);
      EXPECT_EQ(SampleData(f, loadOffset).size(), static_cast<std::size_t>(length));
    }
  }
}

TEST(SampleFile, TheQuietestPageCountHasTheFewestBitsSet) {
  // At rest every 1 of the page count is a pulse the speaker would not otherwise make.
  for (int chunks = 2; chunks <= kMaxChunks; ++chunks) {
    // Fills the chunks exactly: for two, 4,096 - 4,001 = 95 bytes or 760 bits. The loop starts at
    // 2 because the offset and the page count alone already pass the first chunk.
    const std::size_t bits = static_cast<std::size_t>(chunks * kChunkBytes - 4001) * 8;
    const SampleImage image = BuildSampleImage(RestingVoice(bits, kNumberedLoadOffset));
    ASSERT_EQ(image.chunks, chunks);
    int fewest = 8;
    for (int p = FirstPageCount(chunks); p <= LastPageCount(chunks); ++p)
      fewest = std::min(fewest, std::popcount(static_cast<unsigned>(p)));
    // The number of set bits is compared, not the page count itself, because several can tie: for
    // three chunks 17, 18, 20 and 24 all have two.
    EXPECT_EQ(std::popcount(static_cast<unsigned>(image.pageCount)), fewest)
        << chunks << " chunks, P " << image.pageCount;
    // Nothing else sounds: the rest of the data stays low.
    const std::vector<std::uint8_t> data = SampleData(image.file, kNumberedLoadOffset);
    // Byte 0 is the page count, the one byte that may have bits set.
    for (std::size_t i = 1; i < data.size(); ++i) ASSERT_EQ(data[i], 0) << "byte " << i;
  }
}

TEST(SampleFile, ALineTooLongForTheBufferIsRefusedByName) {
  struct Case {
    int loadOffset;
    std::size_t fittingBits;
  };
  // What is left of the largest number of chunks after the load offset and the page count byte, in
  // bits. It ends on a byte boundary, so a single bit more takes a new byte and with it one chunk
  // too many.
  const Case cases[] = {
      {kNumberedLoadOffset, (kMaxChunks * kChunkBytes - kNumberedLoadOffset - 1) * 8},
      {kTestLoadOffset, (kMaxChunks * kChunkBytes - 1) * 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildSampleImage(RestingVoice(c.fittingBits, c.loadOffset)).chunks, kMaxChunks);
    try {
      BuildSampleImage(RestingVoice(c.fittingBits + 1, c.loadOffset));
      ADD_FAILURE() << "a line one bit too long was taken at offset " << c.loadOffset;
    } catch (const SampleTooLong& e) {
      EXPECT_NE(std::string(e.what()).find("situation 4 entry 2 (sample 322, \"Jetzt du!\")"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(SampleFile, FilesThatBreakThePlayersLimitsAreRejected) {
  // Builds a file whose header matches its data, so that each check below breaks one limit at a
  // time.
  const auto file = [](int length, int pageCount) {
    std::vector<std::uint8_t> f(kHeaderBytes + static_cast<std::size_t>(length), 0);
    f[0] = 0xFD;
    f[5] = static_cast<std::uint8_t>(length & 0xFF);
    f[6] = static_cast<std::uint8_t>(length >> 8);
    // Without data there is no page count byte, and this write would land past the end.
    if (length > 0) f[kHeaderBytes] = static_cast<std::uint8_t>(pageCount);
    return f;
  };
  // The limit is on load offset plus length: 4,000 + 36,002 = 40,002, the same end that the test
  // sample reaches from offset 0.
  EXPECT_NO_THROW(SampleData(file(36'002, 152), kNumberedLoadOffset));
  EXPECT_THROW(SampleData(file(36'003, 152), kNumberedLoadOffset), std::runtime_error);
  EXPECT_NO_THROW(SampleData(file(40'002, 152), kTestLoadOffset));
  // The page count has its own limit, whatever the length: 153 would play 20 chunks, 152 plays 19.
  EXPECT_THROW(SampleData(file(100, 153), kTestLoadOffset), std::runtime_error);
  std::vector<std::uint8_t> cut = file(100, 8);
  // The header still promises 100 bytes, but only 99 follow.
  cut.pop_back();
  EXPECT_THROW(SampleData(cut, kTestLoadOffset), std::runtime_error);
}

TEST(DeltaSigma, BitsArePackedLeastSignificantFirst) {
  const std::vector<std::uint8_t> bits = {1, 0, 0, 0, 0, 0, 0, 1, 0, 1};
  // Bits 0 and 7 give 1 + 128 = 0x81. The two left over start a second byte, whose unused high
  // bits are zero: bit 1 gives 0x02.
  EXPECT_EQ(PackBits(bits), (std::vector<std::uint8_t>{0x81, 0x02}));
  std::vector<std::uint8_t> back = UnpackBits(PackBits(bits));
  // Unpacking yields whole bytes, 16 bits here, so the six bits of padding are dropped before
  // comparing.
  back.resize(bits.size());
  EXPECT_EQ(back, bits);
}

TEST(DeltaSigma, TheAverageOfTheBitsFollowsTheInput) {
  for (double level : {-1.0, -0.9, -0.5, 0.0, 0.3, 0.8}) {
    DeltaSigma modulator;
    double sum = 0;
    constexpr int kBits = 20'000;
    // A set bit counts as +1 and a clear one as -1, so an input of 0.3 needs 13,000 ones in 20,000
    // bits: (13,000 - 7,000) / 20,000.
    for (int i = 0; i < kBits; ++i) sum += modulator.Step(level) ? 1.0 : -1.0;
    // At -1.0 the tolerance allows at most 10 ones in the whole run, so a resting input stays
    // practically silent.
    EXPECT_NEAR(sum / kBits, level, 1e-3) << "input " << level;
    // The error carried from step to step must stay bounded, or the average would drift away from
    // the input. The small extra allows for rounding.
    EXPECT_LT(std::abs(modulator.integrator), 1.0 + 1e-9);
  }
}

TEST(DeltaSigma, ASineComesThroughTheSpeechBand) {
  constexpr double kRate = 44'100;
  std::vector<double> sine(1 << 16), bits(sine.size());
  DeltaSigma modulator;
  for (std::size_t n = 0; n < sine.size(); ++n) {
    sine[n] = 0.5 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(n) / kRate);
    bits[n] = modulator.Step(sine[n]) ? 1.0 : -1.0;
  }
  // First-order shaping at an oversampling ratio of 5.5 allows about 19 dB for a sine at half
  // scale; a modulator that shaped no noise would stay far below.
  const double snr = BandSnrDb(sine, bits, kRate, 100, 4000);
  // The ratio of 5.5 is 44,100 / (2 * 4,000). The upper bound matters too: a result far above the
  // expected 19 dB would mean that the noise was not being measured.
  EXPECT_GT(snr, 14.0);
  EXPECT_LT(snr, 30.0);
}

TEST(BandSnr, MeasuresNoiseOnlyInsideTheBand) {
  constexpr double kRate = 48'000;
  std::vector<double> signal(1 << 15), inBand(signal.size()), outOfBand(signal.size());
  for (std::size_t n = 0; n < signal.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    signal[n] = std::sin(2 * std::numbers::pi * 1000 * t);
    // A tenth of the amplitude is -20 dB; the gain fit must not care about a scaled copy.
    inBand[n] = 0.7 * signal[n] + 0.07 * std::sin(2 * std::numbers::pi * 2500 * t);
    outOfBand[n] = signal[n] + 0.5 * std::sin(2 * std::numbers::pi * 9000 * t);
  }
  // The added tone at 2,500 Hz lies in the band, and 0.07 / 0.7 is the tenth that makes 20 dB.
  EXPECT_NEAR(BandSnrDb(signal, inBand, kRate, 100, 4000), 20.0, 0.5);
  // The 9,000 Hz tone has half the signal's amplitude and would pull the result down to about 6 dB
  // if it were counted.
  EXPECT_GT(BandSnrDb(signal, outOfBand, kRate, 100, 4000), 60.0);
}

}  // namespace
}  // namespace pimu::voice
