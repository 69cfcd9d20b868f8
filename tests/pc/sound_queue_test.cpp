/*
 * Checks the speaker's note queue, its tones and its port against times worked out by hand. Each
 * test builds its own Sound and passes the current virtual time to the calls that play or count,
 * so nothing really waits: a call that would block returns the later moment at which its caller
 * may go on. The tests then ask QueuedNotes what is left at a given moment and read Timeline for
 * what sounded and when. Mode, tempo and note length set by one music string still hold for the
 * next, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/sound.h"

namespace pimu {
namespace {

// VirtualTime counts nanoseconds, so these lengths are whole numbers and can be compared exactly.
// At T120 a quarter lasts 60 s / 120 = 500 ms and a sixteenth a fourth of that, 125 ms.
constexpr VirtualTime kMs = 1'000'000;
constexpr VirtualTime kSixteenth = 125 * kMs;  // at T120
constexpr VirtualTime kQuarter = 500 * kMs;

std::string Notes(int count) {
  return std::string(static_cast<std::size_t>(count), 'c');
}

TEST(SoundQueue, BackgroundMusicReturnsAtOnceAndPlaysOut) {
  Sound sound;
  EXPECT_EQ(sound.QueuedNotes(0), 0);
  EXPECT_EQ(sound.PlayMusic(10 * kMs, "MB T120 L16 cdefgabc"), 10 * kMs);
  struct Case {
    VirtualTime at;
    int queued;
  };
  // The sounding note still counts and leaves at the very nanosecond it ends: one nanosecond
  // before 135 ms there are 8, at 135 ms there are 7.
  const Case cases[] = {{10 * kMs, 8},
                        {10 * kMs + kSixteenth - 1, 8},
                        {10 * kMs + kSixteenth, 7},
                        {10 * kMs + 4 * kSixteenth + 1, 4},
                        {10 * kMs + 8 * kSixteenth, 0}};
  for (const Case& c : cases) EXPECT_EQ(sound.QueuedNotes(c.at), c.queued) << c.at;
}

TEST(SoundQueue, AFullQueueMakesTheCallerWaitForRoom) {
  Sound sound;
  // 40 notes: 32 go in at once, the last one finds room when the eighth has played.
  EXPECT_EQ(sound.PlayMusic(0, "MB T120 L16" + Notes(40)), 8 * kSixteenth);
  EXPECT_EQ(sound.QueuedNotes(8 * kSixteenth), Sound::kQueueCapacity);
  // Another note now waits for the ninth to end.
  EXPECT_EQ(sound.PlayMusic(8 * kSixteenth, "c"), 9 * kSixteenth);
  // Once the queue has room again nothing waits.
  EXPECT_EQ(sound.PlayMusic(20 * kSixteenth, "c"), 20 * kSixteenth);
}

TEST(SoundQueue, ForegroundMusicReturnsWhenItsNotesHavePlayed) {
  Sound sound;
  EXPECT_EQ(sound.PlayMusic(0, "T120 L16 cdef"), 4 * kSixteenth);
  EXPECT_EQ(sound.QueuedNotes(4 * kSixteenth), 0);
  // Notes before "MB" still play in the foreground; the rest of the string goes to the queue.
  EXPECT_EQ(sound.PlayMusic(kQuarter, "c MB dd"), kQuarter + kSixteenth);
  // The string named no length, so c took its sixteenth from the earlier L16.
  EXPECT_EQ(sound.QueuedNotes(kQuarter + kSixteenth), 2);
}

TEST(SoundQueue, ForegroundToneWaitsForEarlierSoundsThenForItsOwnLength) {
  Sound sound;
  sound.PlayMusic(0, "MB T120 L4 cc MF");  // a second of music, then foreground again
  // A tick is 10/182 s, about 54.9 ms, so 18.2 ticks make one second. The tone waits for the music
  // to end at 1.0 s and is done at 2.0 s.
  VirtualTime tick = kNanosPerSecond * 10 / 182;
  VirtualTime done = sound.SoundTone(200 * kMs, 440, 18.2);
  EXPECT_NEAR(static_cast<double>(done), 2.0e9, 1e3);
  std::vector<ToneEvent> tones = sound.Timeline().Tones();
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[2].start, 2 * kQuarter);
  EXPECT_EQ(tones[2].hertz, 440);
  // A foreground tone counts as queued too while it sounds.
  EXPECT_EQ(sound.QueuedNotes(done - tick), 1);
}

TEST(SoundQueue, ToneInBackgroundModeIsQueued) {
  Sound sound;
  sound.PlayMusic(0, "MB");
  // 9.1 ticks are half a second. Both calls return at 0 because the MB before them still holds.
  EXPECT_EQ(sound.SoundTone(0, 1000, 9.1), 0);
  EXPECT_EQ(sound.SoundTone(0, 500, 9.1), 0);
  EXPECT_EQ(sound.QueuedNotes(0), 2);
  EXPECT_EQ(sound.QueuedNotes(kQuarter + kMs), 1);
  EXPECT_EQ(sound.QueuedNotes(2 * kQuarter), 0);
}

TEST(SoundQueue, TonesTooLowForTheSpeakerKeepTheirTimeButStaySilent) {
  Sound sound;
  EXPECT_NEAR(static_cast<double>(sound.SoundTone(0, 30, 18.2)), 1e9, 1e3);
  EXPECT_TRUE(sound.Timeline().Tones().empty());
  sound.SoundTone(kNanosPerSecond, 40, 1);
  ASSERT_EQ(sound.Timeline().Tones().size(), 1u);
  EXPECT_EQ(sound.Timeline().Tones()[0].hertz, 40);
  EXPECT_EQ(sound.SoundTone(5 * kNanosPerSecond, 440, 0), 5 * kNanosPerSecond);
}

TEST(SoundQueue, NotesSoundSevenEighthsOfTheirTime) {
  Sound sound;
  sound.PlayMusic(0, "MB T120 L4 c P4 d");
  std::vector<ToneEvent> tones = sound.Timeline().Tones();
  ASSERT_EQ(tones.size(), 2u);  // the rest sounds nothing
  EXPECT_EQ(tones[0].start, 0);
  EXPECT_EQ(tones[0].end, kQuarter * 7 / 8);
  EXPECT_EQ(tones[1].start, 2 * kQuarter);
  // A rest takes a place in the queue like a note: here P4 and d are left.
  EXPECT_EQ(sound.QueuedNotes(kQuarter), 2);
}

// c and d, a quarter each; interrupts held from 0.2 s to 0.5 s.
class HeldInterrupts : public ::testing::Test {
 protected:
  void SetUp() override {
    sound.PlayMusic(0, "MB T120 L4 cd");
    sound.HoldInterrupts(200 * kMs);
  }
  Sound sound;
};

TEST_F(HeldInterrupts, QueueStandsStillWhileHeld) {
  EXPECT_EQ(sound.QueuedNotes(450 * kMs), 2);
  // Unheld, both notes would have ended at 1 s.
  EXPECT_EQ(sound.QueuedNotes(2 * kNanosPerSecond), 2);
}

TEST_F(HeldInterrupts, SoundingNoteIsCutAndLaterNotesShiftByTheHeldTime) {
  sound.ReleaseInterrupts(500 * kMs);
  std::vector<ToneEvent> tones = sound.Timeline().Tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].start, 0);
  EXPECT_EQ(tones[0].end, 200 * kMs);
  // d was due at 500 ms and moves by the 300 ms of the hold.
  EXPECT_EQ(tones[1].start, 800 * kMs);
  EXPECT_EQ(tones[1].end, 800 * kMs + kQuarter * 7 / 8);
  // The cut note keeps its place in the queue for the rest of its time, in silence.
  EXPECT_EQ(sound.QueuedNotes(800 * kMs - 1), 2);
  EXPECT_EQ(sound.QueuedNotes(800 * kMs), 1);
  EXPECT_EQ(sound.QueuedNotes(1300 * kMs), 0);
}

TEST_F(HeldInterrupts, NotesQueuedDuringTheHoldWaitForItsEnd) {
  sound.PlayMusic(300 * kMs, "e");
  sound.ReleaseInterrupts(500 * kMs);
  std::vector<ToneEvent> tones = sound.Timeline().Tones();
  ASSERT_EQ(tones.size(), 3u);
  // e follows d, which takes its full quarter from 800 ms, so it starts at 1300 ms.
  EXPECT_EQ(tones[2].start, 800 * kMs + kQuarter);
}

TEST(SpeakerPort, KeepsWhatWasWrittenAndThePlayerLeavesTheSpeakerDisconnected) {
  Sound sound;
  EXPECT_EQ(sound.ReadSpeakerPort(), Sound::kStartPort);
  EXPECT_EQ(sound.ReadSpeakerPort() & 3, 0);
  sound.WriteSpeakerPort(0, 0xF3);
  EXPECT_EQ(sound.ReadSpeakerPort(), 0xF3);
  const std::uint8_t bits[] = {0xFF};
  sound.PlayBits(kMs, bits, 1, 20'000);
  // Playing bits clears the two lowest bits and keeps the others: 0xF3 becomes 0xF0.
  EXPECT_EQ(sound.ReadSpeakerPort(), 0xF0);
}

TEST(SpeakerPort, BitStreamIsRecordedLeastSignificantBitFirst) {
  Sound sound;
  const std::uint8_t bytes[] = {0x01, 0x80};
  sound.PlayBits(5 * kMs, bytes, 2, 22'675);
  std::vector<BitStreamEvent> streams = sound.Timeline().Streams();
  ASSERT_EQ(streams.size(), 1u);
  const BitStreamEvent& stream = streams[0];
  EXPECT_EQ(stream.start, 5 * kMs);
  EXPECT_EQ(stream.bitCount, 16u);
  EXPECT_EQ(stream.End(), 5 * kMs + 16 * 22'675);
  std::string seen;
  for (std::size_t i = 0; i < stream.bitCount; ++i) seen += stream.Bit(i) ? '1' : '0';
  // 0x01 puts its one first and 0x80 puts its one last; the other order would show them side by
  // side in the middle.
  EXPECT_EQ(seen, "1000000000000001");
}

TEST(SpeakerPort, ToneCutByTheSpeechPlayerStaysCut) {
  // The way the player uses it: hold, stream, release.
  Sound sound;
  sound.PlayMusic(0, "MB T120 L4 c");
  sound.HoldInterrupts(100 * kMs);
  const std::uint8_t bytes[256] = {};
  sound.PlayBits(100 * kMs, bytes, sizeof bytes, 20'000);
  sound.ReleaseInterrupts(100 * kMs + 2048 * 20'000);
  ASSERT_EQ(sound.Timeline().Tones().size(), 1u);
  EXPECT_EQ(sound.Timeline().Tones()[0].end, 100 * kMs);
  // The hold took 400 ms of the note's quarter unplayed, so 399 ms after the release its silent
  // rest is still queued.
  EXPECT_EQ(sound.QueuedNotes(100 * kMs + 2048 * 20'000 + 399 * kMs), 1);
}

}  // namespace
}  // namespace pimu
