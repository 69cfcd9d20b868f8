#pragma once
// The monkey figure, anchored at the centre of its head.
#include "game_record/game.h"

namespace pimu {

void DrawHead(Game& game, int x, int y);
void DrawMuzzle(Game& game, int x, int y, int faceColour);
void DrawBody(Game& game, int x, int y, int collar, int shirt);
void DrawHeadgear(Game& game, int x, int y, int headgear);
void DrawPacifier(Game& game, int x, int y);
enum class HandPose {
  LeftFlat = 0,       // the left hand flat on the table
  RightFlat = 1,      // the right hand flat on the table
  RightWithDisc = 3,  // the right hand holding a disc
};
void DrawHand(Game& game, int x, int y, HandPose pose);

}  // namespace pimu
