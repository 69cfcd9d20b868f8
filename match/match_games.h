#pragma once
// The frame of the games of a series: a new series, the start of a game and its end with the
// play-again question.
#include "match/match_record.h"

namespace pimu {

// 0 : 0, the series clock starts. Leads to the game start.
Phase FirstGame(Game& game, MatchRecord& match);
// Odd games the child begins, even ones the monkey.
Phase GameStart(Game& game, MatchRecord& match);
// The full board, the score and "another game?". Leads to the next game, back to the rules
// offer, or to the good-bye and the high-score list, which end the program.
Phase GameEnd(Game& game, MatchRecord& match);

}  // namespace pimu
