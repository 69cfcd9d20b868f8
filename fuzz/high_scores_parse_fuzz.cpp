// The high-score list's reader alone, thousands of times a second: any text gives a list of ten
// places or is refused, and a list read is read the same again from its own lines.
#include "fuzz/fuzz_game.h"
#include "pc/screen.h"
#include "scores/high_score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  std::optional<HighScoreTable> table = ParseHighScoreList(std::string(fuzz::Text(data, size)));
  if (!table) return 0;
  std::string again;
  for (int i = 1; i <= kListPlaces; ++i) {
    const HighScoreEntry& e = table->place[i];
    again += e.Name + "\r\n";
    for (int n : {e.MonkeyWins, e.ChildWins, e.Performance})
      again += Screen::DisplayForm(n) + "\r\n";
  }
  std::optional<HighScoreTable> reread = ParseHighScoreList(again);
  fuzz::Require(reread.has_value(), "a list read is a list");
  for (int i = 1; i <= kListPlaces; ++i) {
    fuzz::Require(reread->place[i] == table->place[i], "a list reads back from its own lines");
  }
  return 0;
}
