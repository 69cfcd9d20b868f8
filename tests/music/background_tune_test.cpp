// The background tune: which phrases the refills queue, where a stop takes effect, and the
// option letters that switch the music off or the speech to miming.
#include "music/background_tune.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/music_string.h"
#include "speech/parameter_file.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::HeadlessGame;

RunOptions WithCommandTail(const std::string& tail) {
  RunOptions o;
  o.commandTail = tail;
  return o;
}

// A game with its tune built and the music switched on, ready for refills. The options go in
// through the constructor because the headless game takes them when it is made.
struct Tune {
  HeadlessGame h;
  explicit Tune(RunOptions o = {}) : h(std::move(o)) {
    h.game.PendingKey = "x";  // no key handling in the refills
    BuildTune(h.game);
    h.game.MusicOn = true;
  }
  // Refills until the music stops (at most n times); the phrases that were queued.
  std::vector<int> RefillWhilePlaying(int n) {
    std::vector<int> queued;
    for (int i = 0; i < n && h.game.MusicOn; ++i) {
      MusicRefill(h.game);
      // A refill that reaches a stop point switches the music off but leaves MusicPhrase at the
      // phrase it stopped before, so that number must not count as queued.
      if (h.game.MusicOn) queued.push_back(h.game.tune.MusicPhrase);
    }
    return queued;
  }
  // The pitches that reached the speaker.
  std::vector<double> Pitches() {
    std::vector<double> out;
    for (const ToneEvent& t : FeedOf(h.machine).sound().Timeline().Tones()) out.push_back(t.hertz);
    return out;
  }
};

// The pitches of the given phrases played one after another from a fresh speaker.
std::vector<double> PitchesOf(const Game& game, const std::vector<int>& phrases) {
  std::vector<double> out;
  MusicState state;
  for (int p : phrases) {
    ParsedMusic parsed = ParseMusicString("MB" + game.tune.TuneTable[0][p], state);
    for (const MusicNote& n : parsed.notes) {
      if (n.hertz > 0) out.push_back(n.hertz);
    }
    // Settings left by one phrase carry over into the next, so parsing each phrase from a fresh
    // state could give other pitches than the running tune.
    state = parsed.state;
  }
  return out;
}

struct StopCase {
  const char* what;
  int lastQueued;
  std::vector<int> stillPlayed;
  int stopsBefore;
};

// The last queued phrase and a stop request are set by hand, then refills run until the music goes
// off. From 12 the tune passes through phrase 1 and goes on to 6, while from 0 it stops at 1:
// phrase 1 is a stop point at the start but not after the wrap.
TEST(Music, AStopTakesEffectAtTheNextStopPoint) {
  const StopCase cases[] = {
      {"after phrase 12 the tune wraps and stops before 6", 12, {13, 14, 15, 1, 2, 3, 4, 5}, 6},
      {"after phrase 6 it stops before 9", 6, {7, 8}, 9},
      {"after phrase 9 it stops before 12", 9, {10, 11}, 12},
      {"at the very start phrase 1 is a stop point", 0, {}, 1},
  };
  for (const StopCase& c : cases) {
    Tune t;
    t.h.game.tune.MusicPhrase = static_cast<i16>(c.lastQueued);
    t.h.game.MusicStopRequest = 2;
    // Twenty refills are more than a full round of 15 phrases, so a stop that never takes effect
    // shows as a list that is too long.
    EXPECT_EQ(t.RefillWhilePlaying(20), c.stillPlayed) << c.what;
    EXPECT_FALSE(t.h.game.MusicOn) << c.what;
    EXPECT_EQ(t.h.game.tune.MusicPhrase, c.stopsBefore) << c.what;
    EXPECT_EQ(t.Pitches(), PitchesOf(t.h.game, c.stillPlayed)) << c.what;
  }
}

TEST(Music, WithoutAStopTheTuneRunsOnFrom15To1) {
  Tune t;
  std::vector<int> queued = t.RefillWhilePlaying(17);
  std::vector<int> expected;
  // Refill 15 gives phrase 15, refill 16 gives 1 and refill 17 gives 2.
  for (int i = 1; i <= 17; ++i) expected.push_back((i - 1) % 15 + 1);
  EXPECT_EQ(queued, expected);
  EXPECT_EQ(t.Pitches(), PitchesOf(t.h.game, expected));
}

// From 6 the tune plays 7 and 8 and stops before 9. The restart begins with 10, so phrase 9 is
// skipped.
TEST(Music, AfterAStopTheNextStartGoesOnWithThePhraseAfterTheStopPoint) {
  Tune t;
  t.h.game.tune.MusicPhrase = 6;
  t.h.game.MusicStopRequest = 2;
  t.RefillWhilePlaying(20);
  t.h.game.MusicStopRequest = 0;
  t.h.game.MusicOn = true;
  EXPECT_EQ(t.RefillWhilePlaying(2), (std::vector<int>{10, 11}));
}

TEST(Music, ExclamationMarkQueuesNothing) {
  Tune fromCommandLine(WithCommandTail("/t !"));
  // An empty list means the very first refill switched the music off, since otherwise its phrase
  // would have been recorded.
  EXPECT_TRUE(fromCommandLine.RefillWhilePlaying(5).empty());
  EXPECT_FALSE(fromCommandLine.h.game.MusicOn);
  EXPECT_TRUE(fromCommandLine.Pitches().empty());

  Tune fromParameterFile;
  fromParameterFile.h.folder.Write("Pimu.par", "!\r\n0\r\n0\r\n0\r\n15\r\n1040\r\n9\r\n");
  ReadParameterFile(fromParameterFile.h.game);
  EXPECT_TRUE(fromParameterFile.RefillWhilePlaying(5).empty());
  EXPECT_EQ(fromParameterFile.h.machine.QueuedNotes(), 0);
  EXPECT_TRUE(fromParameterFile.Pitches().empty());
}

struct MimeCase {
  const char* what;
  std::string commandTail;
  std::string optionString;
  int textOnly;
};

TEST(Music, TheLetterPSelectsMimedSpeech) {
  const MimeCase cases[] = {
      {"P on the command line", "P", "", 1},
      {"p on the command line counts, the line is upper-cased", "p", "", 1},
      {"P in the parameter file", "", "P", 1},
      {"p in the parameter file does not count", "", "p", 0},
      {"no P anywhere", "/T", "!", 0},
  };
  for (const MimeCase& c : cases) {
    Tune t(WithCommandTail(c.commandTail));
    // Set after the tune is built and before the refill, because it is the refill that must act on
    // the letter.
    t.h.game.OptionString = c.optionString;
    MusicRefill(t.h.game);
    EXPECT_EQ(t.h.game.TextOnlySpeech, c.textOnly) << c.what;
  }
}

TEST(Music, TopUpRefillsOnlyBelowTheThreshold) {
  Tune t;
  TopUpMusic(t.h.game, 1);
  EXPECT_EQ(t.h.game.tune.MusicPhrase, 1);
  int queued = t.h.machine.QueuedNotes();
  ASSERT_GT(queued, 2);
  // The comparison is strict: with exactly as many notes waiting as the threshold nothing is
  // added, and one more on the threshold brings in phrase 2.
  TopUpMusic(t.h.game, queued);  // not fewer than that: nothing happens
  EXPECT_EQ(t.h.game.tune.MusicPhrase, 1);
  TopUpMusic(t.h.game, queued + 1);
  EXPECT_EQ(t.h.game.tune.MusicPhrase, 2);
}

}  // namespace
}  // namespace pimu
