#pragma once
// The four-in-a-row test after a drop.
#include "app/game.h"

namespace pimu {

enum LineCode : i16 { NoLine = 0, WinRow = 1, WinColumn = 2, WinRisingDiagonal = 3, WinFallingDiagonal = 4 };

// Scans every line through (column, row), marks the four discs of a line found, returns its code.
i16 FindFourInRow(Game& game, int column, int row, int player);

}  // namespace pimu
