#pragma once
// The music strings of BASIC's PLAY statement, as far as the game uses them: "MB"/"MF" background
// or foreground, T tempo (quarter notes a minute), O octave, L default length, notes a-g with "#",
// "+" or "-", an optional length and dots after a note, P rests, "<" and ">", and MN/ML/MS for
// how much of each note sounds. Blanks and anything unknown are skipped.
//
// Tempo, octave, length, articulation and the background mode carry over from one string to the
// next, so the parser takes the state left by the last string and hands back the new one.
#include <string_view>
#include <vector>

#include "pc/virtual_time.h"

namespace pimu {

struct MusicState {
  int tempo = 120;          // quarter notes a minute, 32-255
  int octave = 4;           // 0-6, each running from c up to b
  int length = 4;           // default note length 1/n, 1-64
  int soundingEighths = 7;  // MN: 7/8 of a note sounds, ML 8/8, MS 6/8
  bool background = false;  // "MB" seen last (also governs later tones)
};

struct MusicNote {
  double hertz = 0;          // 0 for a rest
  VirtualTime duration = 0;  // the note's whole time in the queue
  VirtualTime sounding = 0;  // the part of it that sounds (0 for a rest)
  bool background = false;   // the mode in force when the note was read
};

struct ParsedMusic {
  std::vector<MusicNote> notes;
  MusicState state;  // what carries over to the next string
};

ParsedMusic ParseMusicString(std::string_view text, MusicState state);

// Equal-tempered pitch of a semitone (c = 0 ... b = 11, may run over into the next octave) in a
// BASIC octave: a in octave 2 is 440 Hz, octave 3 begins with 523.25 Hz.
double NoteHertz(int octave, int semitone);

// Time of a note of length 1/length at tempo quarters a minute, with dots (each adds half again).
VirtualTime NoteDuration(int tempo, int length, int dots = 0);

}  // namespace pimu
