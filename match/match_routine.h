#pragma once
// The whole visit with the monkey. Returns only when the child left the rules question
// unanswered too often.
#include "game_record/game.h"

namespace pimu {

void MatchRoutine(Game& game, i16& figureX, i16& figureY, i16& faceColour, i16& unused, i16& collar,
                  i16& shirt, i16& headgear);

}  // namespace pimu
