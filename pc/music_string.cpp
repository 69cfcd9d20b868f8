/*
 * Turns a music string into a list of timed notes and rests. ParseMusicString walks the text once,
 * left to right, with one position that its helpers move past whatever they have read. Setting
 * commands change its own copy of the state, and each later note takes pitch, time and mode from
 * it, so their order in the string matters. The changed state goes back with the notes, ready for
 * the next string.
 */
#include "pc/music_string.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "pc/ascii_case.h"

namespace pimu {
namespace {

// Reads the digits at pos, if any, and moves past them.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) {
    return std::nullopt;
  }
  long value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    // Capped at every digit, so a long run of digits cannot overflow; the callers clamp further.
    value = std::min(value * 10 + (text[pos] - '0'), 100'000L);
    ++pos;
  }
  return static_cast<int>(value);
}

char LowerAt(std::string_view text, std::size_t pos) {
  return pos < text.size() ? LowerAscii(text[pos]) : '\0';
}

// Semitone of each note letter a-g within its octave.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

}  // namespace

// The 33 stands for a in octave 2: 2 * 12 + 9 - 33 = 0 gives 440 Hz. A flat c arrives as -1 and
// gives the b below it.
double NoteHertz(int octave, int semitone) {
  return 440.0 * std::pow(2.0, (octave * 12 + semitone - 33) / 12.0);
}

VirtualTime NoteDuration(int tempo, int length, int dots) {
  // A whole note lasts four quarters: 240 / (tempo * length) seconds.
  double seconds = 240.0 / (static_cast<double>(tempo) * length);
  double dotted = seconds;
  for (int i = 0; i < dots; ++i) {
    // Tempo 120 and length 4 give 0.5 s; one dot makes it 0.75 s, two make 0.875 s.
    seconds /= 2;
    dotted += seconds;
  }
  return static_cast<VirtualTime>(std::llround(dotted * 1e9));
}

ParsedMusic ParseMusicString(std::string_view text, MusicState state) {
  ParsedMusic out;
  std::size_t pos = 0;
  auto countDots = [&] {
    int dots = 0;
    while (pos < text.size() && text[pos] == '.') {
      ++dots;
      ++pos;
    }
    return dots;
  };
  while (pos < text.size()) {
    char c = LowerAt(text, pos++);
    if (c >= 'a' && c <= 'g') {
      int semitone = kLetterSemitone[c - 'a'];
      char accidental = LowerAt(text, pos);
      if (accidental == '#' || accidental == '+') {
        ++semitone;
        ++pos;
      } else if (accidental == '-') {
        --semitone;
        ++pos;
      }
      // A number here counts for this note alone: c0 becomes a whole note, and the default length
      // stays as it was.
      int length = std::clamp(ReadNumber(text, pos).value_or(state.length), 1, 64);
      int dots = countDots();
      MusicNote note;
      note.hertz = NoteHertz(state.octave, semitone);
      note.duration = NoteDuration(state.tempo, length, dots);
      // With 7 eighths, a note of 500 ms sounds for 437.5 ms.
      note.sounding = note.duration * state.soundingEighths / 8;
      note.background = state.background;
      out.notes.push_back(note);
    } else if (c == 'p') {
      int length = std::clamp(ReadNumber(text, pos).value_or(state.length), 1, 64);
      int dots = countDots();
      MusicNote rest;
      rest.duration = NoteDuration(state.tempo, length, dots);
      rest.background = state.background;
      out.notes.push_back(rest);
    } else if (c == 't') {
      if (auto n = ReadNumber(text, pos)) state.tempo = std::clamp(*n, 32, 255);
    } else if (c == 'o') {
      if (auto n = ReadNumber(text, pos)) state.octave = std::clamp(*n, 0, 6);
    } else if (c == 'l') {
      if (auto n = ReadNumber(text, pos)) state.length = std::clamp(*n, 1, 64);
    } else if (c == '>') {
      state.octave = std::min(state.octave + 1, 6);
    } else if (c == '<') {
      state.octave = std::max(state.octave - 1, 0);
    } else if (c == 'm') {
      switch (LowerAt(text, pos)) {
        case 'b':
          state.background = true;
          break;
        case 'f':
          state.background = false;
          break;
        case 'n':
          state.soundingEighths = 7;
          break;
        case 'l':
          state.soundingEighths = 8;
          break;
        case 's':
          state.soundingEighths = 6;
          break;
        default:
          // Goes on with the outer loop without passing the letter, so the c of "mc" is still read
          // as a note.
          continue;
      }
      ++pos;
    }
  }
  out.state = state;
  return out;
}

}  // namespace pimu
