#include "scores/high_score_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pc/machine.h"

namespace pimu {

void FillEmptyPlaces(HighScoreTable& table) {
  for (int i = 1; i <= kListPlaces; ++i) {
    HighScoreEntry& entry = table.place[i];
    if (!entry.Name.empty()) continue;
    entry.Name = std::string(kEmptyPlaceName);
    entry.MonkeyWins = 0;
    entry.ChildWins = 0;
    entry.Performance = static_cast<i16>((11 - i) * 100);
  }
}

HighScoreTable UntouchedTable() {
  HighScoreTable table;
  FillEmptyPlaces(table);
  return table;
}

SeriesRating RateSeries(i16 monkeyWins, i16 childWins, double clockSeconds,
                        std::int32_t seriesStart) {
  SeriesRating rating;
  if (childWins > 0 && monkeyWins <= childWins) {
    // The clock is a single-precision real; the sum of the games is a plain integer. A series
    // that ran over midnight has the day added back, as the calibration does.
    float elapsed = static_cast<float>(
        ClockSecondsBetween(static_cast<float>(seriesStart), static_cast<float>(clockSeconds)));
    float perGame = elapsed / static_cast<float>(childWins + monkeyWins + 1);
    rating.SecondsPerGame = RoundEven(perGame);
    rating.GamePoints = static_cast<i16>((childWins - monkeyWins) * 100);
  }
  rating.TimeLoss = static_cast<long>(std::floor(rating.SecondsPerGame / 10.0));
  rating.Performance = Wrap16(rating.GamePoints - rating.TimeLoss);
  return rating;
}

bool QualifiesForList(const HighScoreTable& table, i16 monkeyWins, i16 childWins, i16 performance) {
  return childWins >= monkeyWins && performance > table.place[kListPlaces].Performance;
}

void InsertHighScore(HighScoreTable& table, const HighScoreEntry& newcomer) {
  auto& place = table.place;
  place[kListPlaces + 1] = newcomer;
  for (int i = 1; i <= kListPlaces; ++i) {
    for (int j = i + 1; j <= kListPlaces + 1; ++j) {
      if (place[i].Performance > place[j].Performance) continue;
      if (place[i].Name == kEmptyPlaceName) {
        // An empty place leaves the list instead of moving down.
        place[i] = place[j];
        place[j].Performance = 0;
        return;
      }
      std::swap(place[i], place[j]);
    }
  }
}

int FindPlace(const HighScoreTable& table, std::string_view name, i16 performance) {
  for (int i = 1; i <= kListPlaces; ++i) {
    if (table.place[i].Name == name && table.place[i].Performance == performance) return i;
  }
  return 0;
}

NameEdit ApplyNameKey(std::string& name, std::string_view key) {
  if (key.empty()) return {};
  if (key == "\b") {
    if (name.size() > 1) {
      name.pop_back();
      return {.redraw = true};
    }
    name.clear();
    return {.redraw = true, .beep = true};
  }
  // Control characters (Tab, Ctrl-Z, Delete, ...) are refused: a Ctrl-Z would end the file
  // when it is read, a line end would split the name line, and character 0 comes with every
  // extended key.
  auto control = [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  };
  if (std::any_of(key.begin(), key.end(), control)) return {.beep = true};
  if (name.size() >= kNameLimit) return {.beep = true};
  for (char c : key) {
    name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return {.redraw = true};
}

}  // namespace pimu
