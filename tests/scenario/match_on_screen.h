#pragma once
// One turn of a game played on its own: a headless game on a copy of the game folder, the
// match scene drawn, a match record ready and the phrase table loaded once the run begins.
#include "drawing/match_scene.h"
#include "match/match_record.h"
#include "match/phrase_table.h"
#include "tests/support/headless_game.h"

namespace pimu::testing {

struct MatchOnScreen {
  MatchOnScreen() : h(WithoutMusic()), match(FigureAnchor{g.FigureX, g.FigureY, g.FaceColour}) {
    h.folder.CopyGameData();
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    DrawMatchScene(g, g.FigureVariants[0], g.FigureVariants[1], g.FigureVariants[2], g.FigureX,
                   g.FigureY, g.FaceColour);
    match.HandAreaImage = g.screen.SaveImage(241, 250, 312, 354);
  }

  // Runs the step with Pimu's lines loaded, until it returns or the program ends.
  ProgramEnd Run(const std::function<void(Game&, MatchRecord&)>& step) {
    return h.Run([&](Game& game) {
      LoadPhraseTable(game, match.phrases);
      ResetUsageCounts(match.phrases);
      step(game, match);
    });
  }

  HeadlessGame h;
  Game& g = h.game;
  MatchRecord match;

 private:
  static RunOptions WithoutMusic() {
    RunOptions options;
    options.commandTail = "!";
    return options;
  }
};

}  // namespace pimu::testing
