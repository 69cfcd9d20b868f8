// The high-score list "4_brimol.lst": read, shown, a series sorted in, saved, and read again,
// which must give back exactly the list that was saved.
#include "fuzz/fuzz_game.h"
#include "scores/high_score_file.h"
#include "scores/high_score_list.h"
#include "scores/high_score_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  fuzz::EmptyFolder().Write(kHighScoreFile, fuzz::Text(data, size));
  fuzz::FuzzGame g;
  g.Run([](Game& game) {
    game.machine.SetScreenMode(12);
    HighScoreTable table = LoadHighScores(game);
    ShowHighScoreList(game, table);
    const HighScoreEntry newcomer{"FUZZ", 1, 3, 550};
    InsertHighScore(table, newcomer);
    ShowHighScoreList(game, table);
    SaveNewcomer(game, newcomer);
    HighScoreTable again = LoadHighScores(game);
    for (int i = 1; i <= kListPlaces; ++i) {
      fuzz::Require(again.place[i] == table.place[i], "a saved list reads back unchanged");
    }
  });
  return 0;
}
