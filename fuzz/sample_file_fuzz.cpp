// A speech sample file: played as a numbered sample, then as the test sample of the set-up
// screen, which repeats for ever and is stopped after a few chunks.
#include "fuzz/fuzz_game.h"
#include "speech/sample_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  fuzz::EmptyFolder().Write("TON_4BR/SAY_0301.ton", fuzz::Text(data, size));
  fuzz::Folder().Write("Say_test.ton", fuzz::Text(data, size));
  fuzz::FuzzGame g;
  g.Run([](Game& game) {
    game.SpeechSpeed = 1;
    PlaySample(game, 301, nullptr, nullptr);
  });
  g.Run([](Game& game) {
    int steps = 0;
    PlaySample(game, kTestSampleNumber, nullptr, [&] {
      if (++steps == 3) game.machine.EndProgram(EndReason::Setup);
    });
  });
  return 0;
}
