#pragma once
// The board: columns 1-6 left to right, rows 1-7 top to bottom (row 7 lies below the bottom row
// and is always empty), cell codes 0 empty, 1 the monkey's disc, 2 the child's.
#include <array>

#include "platform/types.h"

namespace pimu {

constexpr i16 kEmpty = 0;
constexpr i16 PlayerMonkey = 1;
constexpr i16 PlayerChild = 2;

struct Board {
  std::array<std::array<i16, 8>, 8> cells{};  // [column][row], index 0 unused
  i16& at(int column, int row) { return cells[column][row]; }
  i16 at(int column, int row) const { return cells[column][row]; }
  // Columns 1-6, rows 1-6 set to 0.
  void Clear() { cells = {}; }
  bool operator==(const Board&) const = default;
};

// Screen centre of a cell with the board at its match position.
constexpr int CellX(int column) { return 32 * column + 318; }
constexpr int CellY(int row) { return 32 * row + 248; }

}  // namespace pimu
