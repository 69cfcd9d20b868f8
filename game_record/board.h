#pragma once
// The board: columns 1-6 left to right, rows 1-7 top to bottom (row 7 lies below the bottom row
// and is always empty), cell codes 0 empty, 1 the monkey's disc, 2 the child's.
#include <array>

#include "pc/types.h"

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

// A column may take a disc only while its top cell is empty.
inline bool ColumnOpen(const Board& board, int column) {
  return board.at(column, 1) == kEmpty;
}

// A cell is supported when a dropped disc could rest there: the bottom row, or a disc beneath.
inline bool Supported(const Board& board, int column, int row) {
  return row == 6 || board.at(column, row + 1) != kEmpty;
}

// The state of a series, held by the match routine. Index 1 the monkey, 2 the child. The second
// at which the series began lives in the game record (Game::SeriesStart), since the high-score
// screen rates the series by it.
struct MatchState {
  i16 Turn = PlayerChild;
  std::array<i16, 3> DiscsLeft{0, 18, 18};
  std::array<i16, 3> Wins{};
  i16 GameNumber = 1;
  i16 ChildColumn = 1;
  i16 CursorX = 31 * 1 + 323;  // the cursor steps 31 pixels a column, not the 32 of the holes
};

// Screen centre of a cell with the board at its match position.
constexpr int CellX(int column) {
  return 32 * column + 318;
}
constexpr int CellY(int row) {
  return 32 * row + 248;
}

}  // namespace pimu
