/*
 * Checks how music text becomes notes: ParseMusicString returns the notes in order together with
 * the state it ended in. A note carries its pitch in hertz, the time it takes up and the part of
 * that time it sounds; a rest is an entry with 0 for pitch and sound. Tempo, octave, length and
 * background mode live in the state, so they reach the next text only when the caller passes that
 * state on.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc/music_string.h"

namespace pimu {
namespace {

constexpr VirtualTime kMs = 1'000'000;

ParsedMusic Parse(std::string_view text, MusicState state = {}) {
  return ParseMusicString(text, state);
}

TEST(MusicString, SixteenthsAtTempo120LastAnEighthOfASecondAndSoundSevenEighths) {
  ParsedMusic music = Parse("T120 O2L16cdefgabO3c ");
  ASSERT_EQ(music.notes.size(), 8u);
  for (const MusicNote& note : music.notes) {
    // A quarter at T120 lasts 60 / 120 = 0.5 s, and a sixteenth is a quarter of that, 125 ms.
    EXPECT_EQ(note.duration, 125 * kMs);
    EXPECT_EQ(note.sounding, note.duration * 7 / 8);
  }
  // The scale climbs and ends an octave above its start.
  for (std::size_t i = 1; i < music.notes.size(); ++i) {
    EXPECT_GT(music.notes[i].hertz, music.notes[i - 1].hertz);
  }
  EXPECT_NEAR(music.notes.back().hertz, 2 * music.notes.front().hertz, 1e-9);
}

TEST(MusicString, StartsAsBasicDoesAndCarriesTempoOctaveAndLengthOver) {
  ParsedMusic first = Parse("c");
  EXPECT_EQ(first.notes[0].duration, 500 * kMs);  // T120, L4
  EXPECT_NEAR(first.notes[0].hertz, NoteHertz(4, 0), 1e-9);

  ParsedMusic tune = Parse("T180 O1L8c");
  ParsedMusic next = Parse("d", tune.state);
  ASSERT_EQ(next.notes.size(), 1u);
  EXPECT_EQ(next.notes[0].duration, NoteDuration(180, 8));
  // The d is semitone 2 counted from c = 0, in the octave that O1 left behind.
  EXPECT_NEAR(next.notes[0].hertz, NoteHertz(1, 2), 1e-9);
  EXPECT_EQ(next.state.tempo, 180);
  EXPECT_EQ(next.state.octave, 1);
  EXPECT_EQ(next.state.length, 8);
}

TEST(MusicString, PitchFollowsBasicOctaves) {
  struct Case {
    const char* text;
    double hertz;
  };
  // O2 holds the 440 Hz a, and each octave doubles the pitch. Sharps and flats move one semitone,
  // so c# and d- meet at 277.183, and b# crosses into the c of the next octave.
  const Case cases[] = {
      {"O2a", 440.0},    {"O3c", 523.251},  {"O2c", 261.626},  {"O1a", 220.0},
      {"O2c#", 277.183}, {"O2c+", 277.183}, {"O2d-", 277.183}, {"O2b#", 523.251},
      {"O0c", 65.406},   {"O6b", 7902.13},  {"O2A", 440.0},
  };
  for (const Case& c : cases) {
    ParsedMusic music = Parse(c.text);
    ASSERT_EQ(music.notes.size(), 1u) << c.text;
    EXPECT_NEAR(music.notes[0].hertz, c.hertz, 0.01) << c.text;
  }
}

TEST(MusicString, RestsTakeTheirOwnLengthAndSoundNothing) {
  ParsedMusic music = Parse("T120 L16 c P8 P d");
  // Rests have their own entries in the list, so two notes and two rests make four.
  ASSERT_EQ(music.notes.size(), 4u);
  EXPECT_EQ(music.notes[1].hertz, 0);
  EXPECT_EQ(music.notes[1].sounding, 0);
  EXPECT_EQ(music.notes[1].duration, 250 * kMs);
  EXPECT_EQ(music.notes[2].duration, 125 * kMs);  // no number: the default length
  EXPECT_EQ(music.state.length, 16);              // P8 leaves the default alone
}

TEST(MusicString, BlanksAndLetterCaseDoNotMatter) {
  ParsedMusic spaced = Parse(" T120  O2 L16 c d  e f ");
  ParsedMusic packed = Parse("t120o2l16CDEF");
  ASSERT_EQ(spaced.notes.size(), packed.notes.size());
  for (std::size_t i = 0; i < spaced.notes.size(); ++i) {
    EXPECT_EQ(spaced.notes[i].duration, packed.notes[i].duration);
    EXPECT_DOUBLE_EQ(spaced.notes[i].hertz, packed.notes[i].hertz);
  }
}

TEST(MusicString, BackgroundModeAppliesFromMbOnAndCarriesOver) {
  ParsedMusic music = Parse("c MB d");
  ASSERT_EQ(music.notes.size(), 2u);
  EXPECT_FALSE(music.notes[0].background);
  EXPECT_TRUE(music.notes[1].background);
  EXPECT_TRUE(music.state.background);
  EXPECT_TRUE(Parse("e", music.state).notes[0].background);
  EXPECT_FALSE(Parse("MF e", music.state).state.background);
}

TEST(MusicString, BasicExtrasAndLimits) {
  struct Case {
    const char* text;
    VirtualTime duration;
    VirtualTime sounding;
    int octave;
  };
  // Values out of range are pulled in, not refused: T10 counts as 32, L99 as 64 and O9 as 6. A
  // normal note sounds 7/8 of its time, 437.5 of 500 ms, a legato one all of it and a staccato one
  // 3/4. The last field is the octave at the end, 4 unless the text moves it.
  const Case cases[] = {
      {"T120 c8", 250 * kMs, 250 * kMs * 7 / 8, 4},  // a length after the note
      {"T120 c.", 750 * kMs, 750 * kMs * 7 / 8, 4},  // a dot adds half again
      {"T120 ML c", 500 * kMs, 500 * kMs, 4},        // legato
      {"T120 MS c", 500 * kMs, 375 * kMs, 4},        // staccato
      {"O3 > c", 500 * kMs, 437'500'000, 4},         // one octave up
      {"O0 < c", 500 * kMs, 437'500'000, 0},         // cannot go below 0
      {"O9 c", 500 * kMs, 437'500'000, 6},           // octaves end at 6
      {"T10 L99 c", NoteDuration(32, 64), NoteDuration(32, 64) * 7 / 8, 4},  // clamped
      {"x c ?", 500 * kMs, 437'500'000, 4},  // unknown characters are skipped
  };
  for (const Case& c : cases) {
    ParsedMusic music = Parse(c.text);
    ASSERT_EQ(music.notes.size(), 1u) << c.text;
    EXPECT_EQ(music.notes[0].duration, c.duration) << c.text;
    EXPECT_EQ(music.notes[0].sounding, c.sounding) << c.text;
    EXPECT_EQ(music.state.octave, c.octave) << c.text;
  }
}

}  // namespace
}  // namespace pimu
