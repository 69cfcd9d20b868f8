#pragma once
// The upright board, the falling disc, the disc stacks and the monkey's throw.
#include "record/game.h"

namespace pimu {

// mode 1 empties the board with a rattle; any other mode draws it with its top left at (x, y).
void DrawBoard(Game& game, int x, int y, int mode);
// Drops a disc into the column (its top cell is empty) and returns the landing row 1-6.
i16 DropDisc(Game& game, int column, int player);
// mode 0 both full stacks, 1 the monkey's with n discs, 2 the child's, 3 the throw to column n.
void DrawDiscStacks(Game& game, int mode, int n);

}  // namespace pimu
