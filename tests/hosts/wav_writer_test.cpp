/*
 * Writes WAV files into a temporary folder and reads them back as raw bytes, so the header fields
 * and samples are checked without any WAV reader. WriteWav is tested on hand-picked samples and on
 * a path it cannot open. RenderToWav is then held against RenderAll for the same timeline and end
 * time.
 */
#include "hosts/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/audio_render.h"
#include "tests/support/temp_folder.h"

namespace pimu {
namespace {

namespace fs = std::filesystem;

class WavFile : public ::testing::Test {
 protected:
  void SetUp() override { folder = testing::FreshTempFolder("pimu-wav-"); }
  void TearDown() override { fs::remove_all(folder); }

  std::vector<unsigned char> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    // WAV numbers are little-endian. The top byte is widened before the shift, since as an int it
    // could run into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
  }
  static int S16(const std::vector<unsigned char>& b, std::size_t at) {
    // The cast brings back the sign: bytes 01 80 give 32769, which becomes -32767.
    return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
  }

  fs::path folder;
};

TEST_F(WavFile, HeaderDescribesSixteenBitMonoAndSamplesAreScaledAndClipped) {
  fs::path path = folder / "out.wav";
  const float samples[] = {0.0f, 0.5f, -1.0f, 2.0f, -3.0f};
  WriteWav(path, samples, 48000);
  std::vector<unsigned char> b = Read(path);
  // Five samples of two bytes follow the 44-byte header; stopping here on a short file keeps the
  // indexing below in range.
  ASSERT_EQ(b.size(), 44u + 10u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out its own first eight bytes: 54 - 8 = 46.
  EXPECT_EQ(U32(b, 4), 36u + 10u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(b[20] | b[21] << 8, 1);  // PCM
  EXPECT_EQ(b[22] | b[23] << 8, 1);  // mono
  EXPECT_EQ(U32(b, 24), 48000u);
  EXPECT_EQ(U32(b, 28), 96000u);
  EXPECT_EQ(b[32] | b[33] << 8, 2);
  EXPECT_EQ(b[34] | b[35] << 8, 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(U32(b, 40), 10u);
  // Samples are clipped to -1..1, then scaled by 32767: 0.5 gives 16383.5, rounded to 16384, and
  // -3.0 ends at -32767, not -32768.
  const int expected[] = {0, 16384, -32767, 32767, -32767};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(S16(b, 44 + 2 * i), expected[i]) << i;
}

TEST_F(WavFile, FileThatCannotBeWrittenIsNamedInTheError) {
  fs::path path = folder / "missing" / "out.wav";
  const float samples[] = {0.0f};
  try {
    WriteWav(path, samples, 48000);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
}

TEST_F(WavFile, RenderedStraightToAFileMatchesTheRenderedSamples) {
  SoundTimeline timeline;
  timeline.AddTone({10'000'000, 150'000'000, 523.25});
  VirtualTime end = 200'000'000;
  fs::path path = folder / "tune.wav";
  RenderToWav(timeline, end, path);
  std::vector<float> samples = RenderAll(timeline, end);
  std::vector<unsigned char> b = Read(path);
  ASSERT_EQ(b.size(), 44 + 2 * samples.size());
  EXPECT_EQ(U32(b, 40), 2 * samples.size());
  // Every 97th sample is enough here; the tolerance of 1 leaves room for rounding.
  for (std::size_t i = 0; i < samples.size(); i += 97) {
    EXPECT_NEAR(S16(b, 44 + 2 * i), samples[i] * 32767, 1.0) << i;
  }
}

}  // namespace
}  // namespace pimu
