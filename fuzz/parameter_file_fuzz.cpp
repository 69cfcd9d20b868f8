// The parameter file "Pimu.par": read as the start-up reads it, the values checked against
// their ranges, then the match scene drawn with the figure variants and the face colour read.
#include "drawing/match_scene.h"
#include "fuzz/fuzz_game.h"
#include "input/delay.h"
#include "speech/parameter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  fuzz::EmptyFolder().Write("Pimu.par", fuzz::Text(data, size));
  fuzz::FuzzGame g;
  g.Run([](Game& game) {
    ReadParameterFile(game);
    fuzz::Require(
        game.SpeechSpeed >= kFastestSpeechSpeed && game.SpeechSpeed <= kSlowestSpeechSpeed,
        "the speech speed is held to 1-40");
    fuzz::Require(game.DelayCount <= kLargestDelayCount, "the delay count is held");
    game.machine.MouseReset();
    game.machine.SetScreenMode(12);
    Delay(game, 1);
    i16 x = 200, y = 120;
    DrawMatchScene(game, game.FigureVariants[0], game.FigureVariants[1], game.FigureVariants[2], x,
                   y, game.FaceColour);
  });
  return 0;
}
