#pragma once
// The four-in-a-row test after a drop.
#include <vector>

#include "record/game.h"

namespace pimu {

enum LineCode : i16 {
  NoLine = 0,
  WinRow = 1,
  WinColumn = 2,
  WinRisingDiagonal = 3,
  WinFallingDiagonal = 4
};

struct Cell {
  int column = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

// What the test finds: the line code and the cells to mark, in the order they are marked (a
// column of four and a diagonal of four found together give eight cells).
struct FourFound {
  i16 code = NoLine;
  std::vector<Cell> marked;
};

// The test itself, on the board alone.
FourFound FindFour(const Board& board, int column, int row, int player);

// Scans every line through (column, row), marks the four discs of a line found, returns its code.
i16 FindFourInRow(Game& game, int column, int row, int player);

}  // namespace pimu
