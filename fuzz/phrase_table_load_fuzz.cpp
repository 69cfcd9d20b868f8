// The phrase table's loader alone, on one machine kept for every run (nothing drawn or spoken):
// a table is loaded whole or the program ends with the file's message.
#include <memory>

#include "fuzz/fuzz_game.h"
#include "match/phrase_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  static fuzz::FuzzGame& g = fuzz::KeptGame();
  fuzz::EmptyFolder().Write("Pimu_4BR.TOK", fuzz::Text(data, size));
  g.Run([](Game& game) {
    auto table = std::make_unique<PhraseTable>();
    LoadPhraseTable(game, *table);
  });
  return 0;
}
