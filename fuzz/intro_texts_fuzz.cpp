// The intro texts "Pimu_INI.TOK": read as the start-up reads them, then every line printed where
// the information page prints its lines.
#include "app/startup.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  fuzz::EmptyFolder().Write("Pimu_INI.TOK", fuzz::Text(data, size));
  fuzz::FuzzGame g;
  g.Run([](Game& game) {
    game.machine.SetScreenMode(12);
    ReadIntroTexts(game);
    fuzz::Require(game.IntroTexts.size() == 31, "the table keeps its 30 lines");
    for (int n = 1; n <= 30; ++n) {
      game.screen.MoveTextCursor(n - 10 < 1 ? 1 : n - 10, 1);
      game.screen.PrintText(game.IntroTexts[n], false);
    }
  });
  return 0;
}
