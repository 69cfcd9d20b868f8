#pragma once
// The high-score list file as the game writes it, for tests that put a list on disk.
#include <string>

#include "pc/screen.h"
#include "scores/high_score_list.h"

namespace pimu::testing {

// Four CR LF lines a place: the name and the three numbers in display form.
inline std::string ListFileOf(const HighScoreTable& table) {
  std::string out;
  for (int i = 1; i <= kListPlaces; ++i) {
    const HighScoreEntry& e = table.place[i];
    out += e.Name + "\r\n";
    for (int n : {e.MonkeyWins, e.ChildWins, e.Performance}) out += Screen::DisplayForm(n) + "\r\n";
  }
  return out;
}

}  // namespace pimu::testing
