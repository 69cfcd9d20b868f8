#pragma once
// The upright board, the falling disc, the disc stacks and the monkey's throw.
#include "game_record/game.h"

namespace pimu {

// Draws the board with its top left at (x, y).
void DrawBoard(Game& game, int x, int y);
// Empties the board drawn at (x, y) with a rattle of falling discs, putting back its picture
// without discs.
void EmptyBoardWithRattle(Game& game, int x, int y);
// Drops a disc into the column (its top cell is empty) and returns the landing row 1-6.
i16 DropDisc(Game& game, int column, int player);
enum class StackStep {
  BothFull = 0,  // both full stacks put back
  Monkey = 1,    // the monkey's stack with n discs
  Child = 2,     // the child's stack with n discs
  Throw = 3,     // the monkey's disc thrown to column n
};
void DrawDiscStacks(Game& game, StackStep step, int n);

}  // namespace pimu
