#pragma once
// The high-score screen, through which the program normally ends.
#include "game_record/game.h"

namespace pimu {

enum class HighScoreMode {
  AfterSeries = 0,   // rates the series, may take a name, ends the program
  ListPage = 1,      // the list page of the title loop; returns
  QuitByEscape = 2,  // Esc pressed anywhere; ends the program
};

void HighScoreScreen(Game& game, i16& monkeyWins, i16& childWins, HighScoreMode mode);

// Esc pressed anywhere (the game record's onEscape): the high-score screen in its quit mode, which
// ends the program itself; only if it came back is the parameter file written here.
void LeaveByEscape(Game& game);

}  // namespace pimu
