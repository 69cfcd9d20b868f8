// The intro texts' reader alone, on one machine kept for every run: never more than 30 lines.
#include "app/startup.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  static fuzz::FuzzGame& g = fuzz::KeptGame();
  fuzz::EmptyFolder().Write("Pimu_INI.TOK", fuzz::Text(data, size));
  g.Run([](Game& game) {
    game.IntroTexts.assign(31, {});
    ReadIntroTexts(game);
    fuzz::Require(game.IntroTexts.size() == 31, "the table keeps its 30 lines");
  });
  return 0;
}
