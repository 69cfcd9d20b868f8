// The phrase table "Pimu_4BR.TOK": loaded, then two of its lines spoken (mimed, without pauses),
// so that the numbers of an entry reach the face and the wait after speaking.
#include <memory>

#include "drawing/figure.h"
#include "fuzz/fuzz_game.h"
#include "match/phrase_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  fuzz::EmptyFolder().Write("Pimu_4BR.TOK", fuzz::Text(data, size));
  fuzz::FuzzGame g;
  g.Run([size](Game& game) {
    game.machine.MouseReset();
    game.machine.SetScreenMode(12);
    game.FigureX = 200;
    game.FigureY = 120;
    game.FaceColour = 15;
    game.TextOnlySpeech = 1;
    game.DelayCount = game.SavedDelayCount = 0;
    // The face's outlines hold the fills of the eyes and the mouth, as in the match scene.
    DrawHead(game, game.FigureX, game.FigureY);
    DrawMuzzle(game, game.FigureX, game.FigureY, game.FaceColour);
    auto table = std::make_unique<PhraseTable>();
    LoadPhraseTable(game, *table);
    ResetUsageCounts(*table);
    SpeakEntry(game, *table, 0, 1);
    SpeakSituation(game, *table, static_cast<int>(size % kSituations));
  });
  return 0;
}
