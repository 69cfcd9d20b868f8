#pragma once
// Hello, the opening question, the offer to explain the rules and the explanation itself with
// its demonstration on the board.
#include "match/match_record.h"

namespace pimu {

// Greets the child until the opening question is answered with yes. Leads to the rules offer,
// or back to the set-up after the eighth unanswered pass.
Phase Greeting(Game& game, MatchRecord& match);
// The rules offer from its opening line (fromQuestion false) or from the question itself.
// Leads to the rules, to the first game, or out of the match.
Phase RulesOffer(Game& game, MatchRecord& match, bool fromQuestion);
// The explanation and its closing question.
Phase RulesExplanation(Game& game, MatchRecord& match);

// One step 0-8 of the demonstration; other steps do nothing.
void RulesDemoStep(Game& game, MatchRecord& match, int step);

}  // namespace pimu
