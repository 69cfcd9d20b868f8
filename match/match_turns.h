#pragma once
// The two sides' turns of a game.
#include "match/match_record.h"

namespace pimu {

// The monkey chooses, takes a disc, comments and throws. Leads to the child's turn or the end
// of the game.
Phase MonkeyTurn(Game& game, MatchRecord& match);
// The child takes a disc and chooses a column with the cursor disc. Leads to the monkey's turn,
// the end of the game, or back to the rules question when the child never takes a disc.
Phase ChildTurn(Game& game, MatchRecord& match);

}  // namespace pimu
