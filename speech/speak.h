#pragma once
// The speech composer: shows a line in the bubble and speaks it from its sample or mimes it.
#include <string>

#include "game_record/game.h"

namespace pimu {

void Speak(Game& game, int sampleNumber, std::string text, int expression, int x, int y,
           int faceColour);
void DrawMouthOpen(Game& game, int x, int y, int faceColour, double opening);

}  // namespace pimu
