#pragma once
// The four-in-a-row test after a drop.
#include <vector>

#include "game_record/game.h"

namespace pimu {

// The line of a four found, as the trace writes it (the rising diagonal is 3 here; the move
// choice numbers its wins otherwise, see MoveReason).
enum class LineCode : i16 {
  None = 0,
  Row = 1,
  Column = 2,
  RisingDiagonal = 3,
  FallingDiagonal = 4
};

struct Cell {
  int column = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

// What the test finds: the line code and the cells to mark, in the order they are marked (a
// column of four and a diagonal of four found together give eight cells).
struct FourFound {
  LineCode code = LineCode::None;
  std::vector<Cell> marked;
};

// The test itself, on the board alone.
FourFound FindFour(const Board& board, int column, int row, int player);

// Scans every line through (column, row), marks the four discs of a line found, returns its code.
LineCode FindFourInRow(Game& game, int column, int row, int player);

}  // namespace pimu
