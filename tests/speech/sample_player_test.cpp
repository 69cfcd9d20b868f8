/*
 * Plays made-up sample files through PlaySample in a headless game and compares the bit streams on
 * the sound timeline with the known file bytes. The first callback runs before a chunk and can
 * still change its speed; the second is the key step of the test sample, which repeats until that
 * callback ends the program. Streams add up over a machine's life, so looped cases each take a
 * fresh game.
 */
#include "speech/sample_player.h"

#include <gtest/gtest.h>

#include "pc/costs.h"
#include "tests/speech/sample_fixture.h"

namespace pimu {
namespace {

using testing::HeadlessGame;
using testing::SampleFile;
using testing::Streams;
using testing::WriteSample;

// Short numbers are filled up with zeros and long ones keep all their digits: 7 gives 0007, 12345
// stays whole.
TEST(SampleFileName, NumbersArePaddedToFourDigitsAndNineNineNineIsTheTest) {
  struct Case {
    int number;
    const char* name;
  };
  for (Case c : {Case{301, "TON_4BR\\SAY_0301.ton"}, Case{7, "TON_4BR\\SAY_0007.ton"},
                 Case{1234, "TON_4BR\\SAY_1234.ton"}, Case{12345, "TON_4BR\\SAY_12345.ton"},
                 Case{999, "Say_test.ton"}}) {
    EXPECT_EQ(SampleFileName(c.number), c.name);
  }
}

// A higher speed value means more wait passes per bit, so the sample plays slower.
VirtualTime BitPeriod(int speed) {
  return costs::kBitFixed + speed * costs::kBitWaitPass;
}

class SamplePlayerTest : public ::testing::Test {
 protected:
  std::vector<BitStreamEvent> Play(int number, const std::string& file) {
    WriteSample(h.folder, number, file);
    PlaySample(h.game, number, [this] { ++before; }, {});
    return Streams(h.machine);
  }
  HeadlessGame h;
  int before = 0;
};

// A page is 256 bytes, and a chunk once begun is played whole: P = 9 asks for 2304 bytes but gives
// two chunks, 4096 bytes.
TEST_F(SamplePlayerTest, PageCountGivesTheChunksOfEightPages) {
  struct Case {
    int pages;
    std::size_t chunks;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{8, 1}, Case{9, 2}, Case{16, 2}, Case{17, 3}}) {
    HeadlessGame fresh;
    WriteSample(fresh.folder, 12, SampleFile(c.pages, 9000));
    int chunks = 0;
    PlaySample(fresh.game, 12, [&] { ++chunks; }, {});
    std::vector<BitStreamEvent> s = Streams(fresh.machine);
    ASSERT_EQ(s.size(), c.chunks) << "P = " << c.pages;
    EXPECT_EQ(chunks, static_cast<int>(c.chunks));
    for (const BitStreamEvent& e : s) EXPECT_EQ(e.bitCount, 2048u * 8);
  }
}

// The file is loaded at buffer byte 4000, so P lands at index 1952 of the second chunk. Index 10
// of the third is buffer byte 4106, which is data byte 106 with the value 106.
TEST_F(SamplePlayerTest, NumberedSampleStartsWithFourThousandBytesOfSilence) {
  std::vector<BitStreamEvent> s = Play(301, SampleFile(24, 3000));
  ASSERT_EQ(s.size(), 3u);
  // The chunks are counted from the buffer's start: bytes 0-2047, 2048-4095, 4096-6143.
  const std::vector<std::uint8_t>& first = *s[0].bits;
  const std::vector<std::uint8_t>& second = *s[1].bits;
  for (std::uint8_t b : first) ASSERT_EQ(b, 0);
  for (std::size_t i = 0; i < 4000 - 2048; ++i) ASSERT_EQ(second[i], 0) << i;
  EXPECT_EQ(second[4000 - 2048], 24);  // the page count is played like sample bits
  EXPECT_EQ(second[4001 - 2048], 1);
  EXPECT_EQ((*s[2].bits)[4096 - 4096 + 10], static_cast<std::uint8_t>(1 + (4096 + 10 - 4001)));
}

TEST_F(SamplePlayerTest, TestSampleIsLoadedAtTheBufferStart) {
  WriteSample(h.folder, 999, SampleFile(9, 5000));
  int rounds = 0;
  ProgramEnd end = h.Run([&](Game& g) {
    PlaySample(g, 999, {}, [&] {
      // The callback comes after each chunk, so its fourth call closes the second round. Ending
      // the program is the way out of the loop.
      if (++rounds == 4) g.machine.EndProgram(EndReason::Setup);
    });
  });
  EXPECT_EQ(end.reason, EndReason::Setup);
  std::vector<BitStreamEvent> s = Streams(h.machine);
  // It plays over and over: two chunks a round.
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ((*s[0].bits)[0], 9);
  EXPECT_EQ((*s[0].bits)[1], 1);
  EXPECT_EQ(*s[2].bits, *s[0].bits);
  EXPECT_EQ(*s[3].bits, *s[1].bits);
}

// With P = 0 a round has no chunk, yet the callback must still come, or the endless repeat could
// not be left.
TEST_F(SamplePlayerTest, TestSampleWithNothingToPlayStillGivesTheKeyStep) {
  WriteSample(h.folder, 999, SampleFile(0, 100));
  int steps = 0;
  ProgramEnd end = h.Run([&](Game& g) {
    PlaySample(g, 999, {}, [&] {
      if (++steps == 3) g.machine.EndProgram(EndReason::Setup);
    });
  });
  EXPECT_EQ(end.reason, EndReason::Setup);
  EXPECT_TRUE(Streams(h.machine).empty());
}

TEST_F(SamplePlayerTest, SpeedIsReadAfreshForEveryChunk) {
  h.game.SpeechSpeed = 9;
  WriteSample(h.folder, 5, SampleFile(24, 100));
  // Sets 9, 20 and 31 in turn; a speed read once per sample would give three equal periods.
  PlaySample(h.game, 5, [&] { h.game.SpeechSpeed = static_cast<i16>(9 + 11 * before++); }, {});
  std::vector<BitStreamEvent> s = Streams(h.machine);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].period, BitPeriod(9));
  EXPECT_EQ(s[1].period, BitPeriod(20));
  EXPECT_EQ(s[2].period, BitPeriod(31));
}

TEST_F(SamplePlayerTest, SpeedBelowOnePlaysAtOne) {
  for (int speed : {0, -1, -400}) {
    HeadlessGame fresh;
    fresh.game.SpeechSpeed = static_cast<i16>(speed);
    WriteSample(fresh.folder, 5, SampleFile(1, 10));
    PlaySample(fresh.game, 5, {}, {});
    std::vector<BitStreamEvent> s = Streams(fresh.machine);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].period, BitPeriod(1)) << speed;
  }
}

TEST_F(SamplePlayerTest, AnOverLongFilePlaysOnlyWhatFitsTheBuffer) {
  // 40,000 data bytes behind the load position 4,000, and a page count asking for 32 chunks.
  std::vector<BitStreamEvent> s = Play(8, SampleFile(255, 40000));
  std::size_t bytes = 0;
  for (const BitStreamEvent& e : s) bytes += e.bitCount / 8;
  EXPECT_EQ(bytes, static_cast<std::size_t>(kSampleBufferSize));
  ASSERT_EQ(s.size(), 20u);
  // Data byte 36,001 lies at buffer position 40,001, the last of 40,002 bytes: 19 full chunks take
  // 38,912 and the last one gets 1,090.
  EXPECT_EQ(s.back().bitCount, (kSampleBufferSize - 19 * 2048u) * 8);
  // The last byte played is the last one that fitted: data byte 36,001.
  EXPECT_EQ(s.back().bits->back(), static_cast<std::uint8_t>(1 + (36001 - 1) % 255));
}

TEST_F(SamplePlayerTest, AFileShorterThanItsHeaderSaysEndsTheProgram) {
  WriteSample(h.folder, 5, SampleFile(8, 100, 500));
  ProgramEnd end = h.Run([](Game& g) { PlaySample(g, 5, {}, {}); });
  EXPECT_EQ(end.reason, EndReason::Error);
  EXPECT_NE(end.message.find("Eingabe nach Dateiende"), std::string::npos);
  EXPECT_NE(end.message.find("SAY_0005"), std::string::npos);
}

// Interrupts are held while chunks play, so the clock misses that time; they must be released
// afterwards. The port's two low bits connect the timer tone to the speaker, and left set they
// would let the old tone sound on.
TEST_F(SamplePlayerTest, TheClockStandsStillAndTheSpeakerIsLeftDisconnected) {
  h.machine.SpeakerPort(h.machine.SpeakerPort() | 3);  // a tone was sounding
  double clock0 = h.machine.ClockSeconds();
  double t0 = h.machine.NowSeconds();
  Play(5, SampleFile(16, 100));
  EXPECT_GT(h.machine.NowSeconds() - t0, 0.5);
  EXPECT_LT(h.machine.ClockSeconds() - clock0, 0.1);
  EXPECT_EQ(h.machine.SpeakerPort() & 3, 0);
  EXPECT_FALSE(h.machine.InterruptsHeld());
}

}  // namespace
}  // namespace pimu
