#pragma once
// The ten best series: the entry record, the table, the rating of a series, the qualification
// rule, the name editing and the insertion. Plain functions over plain records; the screen and
// the file are handled in high_score_steps.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/types.h"

namespace pimu {

// The name of a place that no child has taken yet (20 characters). Typed letters are capitals,
// so no typed name can equal it.
constexpr std::string_view kEmptyPlaceName = "noch unbesetzt......";
constexpr int kListPlaces = 10;
constexpr std::size_t kNameLimit = 20;

struct HighScoreEntry {
  std::string Name;
  i16 MonkeyWins = 0;
  i16 ChildWins = 0;
  i16 Performance = 0;
  bool operator==(const HighScoreEntry&) const = default;
};

// Places 1-10 are the list; place 11 holds the new series while it is sorted in. Index 0 unused.
struct HighScoreTable {
  std::array<HighScoreEntry, kListPlaces + 2> place{};
};

// Every place 1-10 without a name becomes an empty place: performance (11 - place) * 100.
void FillEmptyPlaces(HighScoreTable& table);
// Ten empty places: 1000, 900, ... 100.
HighScoreTable UntouchedTable();

struct SeriesRating {
  i16 GamePoints = 0;               // "Spielpunkte"
  std::int32_t SecondsPerGame = 0;  //
  long TimeLoss = 0;                // "Zeitverlust"
  i16 Performance = 0;              // "Leistung"
};

// clockSeconds is the clock now, seriesStart the whole second at which the series began.
SeriesRating RateSeries(i16 monkeyWins, i16 childWins, double clockSeconds,
                        std::int32_t seriesStart);

// The child has won at least as often as the monkey and beats place 10.
bool QualifiesForList(const HighScoreTable& table, i16 monkeyWins, i16 childWins, i16 performance);

// Sorts the newcomer in through place 11: the first empty place met is overwritten, real
// entries from the newcomer's place on move down, equal performances are exchanged.
void InsertHighScore(HighScoreTable& table, const HighScoreEntry& newcomer);

// The first place 1-10 holding this name and performance, 0 when there is none.
int FindPlace(const HighScoreTable& table, std::string_view name, i16 performance);

// What one key does to the name being typed.
struct NameEdit {
  bool redraw = false;  // the field shows a changed name
  bool beep = false;    // the key was refused (or Backspace had nothing left to take)
};

// Applies one key as PollKey gave it ("" for none). Letters a-z become capitals, Backspace (8)
// takes the last character, other keys are appended up to 20 characters. Extended keys and the
// control characters (below 32, and 127) are refused: they would not read back from the file as
// typed. Enter and Esc end the entry and are not passed here.
NameEdit ApplyNameKey(std::string& name, std::string_view key);

}  // namespace pimu
