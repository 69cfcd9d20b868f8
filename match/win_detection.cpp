// Four in a row: every line through the new disc is scanned whole, in a fixed order.
#include "match/win_detection.h"

namespace pimu {
namespace {

// Counts the player's discs along a line; a run of four is marked from its first cell on.
struct RunCounter {
  RunCounter(const Board& b, int p, FourFound& f) : board(b), player(p), found(f) {}
  const Board& board;
  int player;
  FourFound& found;
  int count = 0;
  Cell start;

  // Looks at one cell; true when the run has just reached four.
  bool Step(int column, int row, int stepColumn, int stepRow) {
    if (board.at(column, row) == player) {
      ++count;
    } else {
      count = 0;
    }
    if (count == 1) start = {column, row};
    if (count != 4) return false;
    for (int k = 0; k < 4; ++k) {
      found.marked.push_back({start.column + k * stepColumn, start.row + k * stepRow});
    }
    return true;
  }
};

}  // namespace

FourFound FindFour(const Board& board, int column, int row, int player) {
  FourFound found;

  // The row, left to right: a four here ends the test at once.
  {
    RunCounter run{board, player, found};
    for (int c = 1; c <= 6; ++c) {
      if (run.Step(c, row, 1, 0)) {
        found.code = LineCode::Row;
        return found;
      }
    }
  }

  // The column, top to bottom. It runs on to the bottom and the diagonals are still looked at,
  // so a disc that closes a column and a diagonal marks both.
  {
    RunCounter run{board, player, found};
    for (int r = 1; r <= 6; ++r) {
      if (run.Step(column, r, 0, 1)) found.code = LineCode::Column;
    }
  }

  // Rising diagonal: down to its lower left end, then up to the right.
  {
    int c = column;
    int r = row;
    while (c > 1 && r < 6) {
      --c;
      ++r;
    }
    RunCounter run{board, player, found};
    for (; r >= 1 && c <= 6; ++c, --r) {
      if (run.Step(c, r, 1, -1)) {
        found.code = LineCode::RisingDiagonal;
        return found;
      }
    }
  }

  // Falling diagonal: down to its lower right end, then up to the left.
  {
    int c = column;
    int r = row;
    while (c < 6 && r < 6) {
      ++c;
      ++r;
    }
    RunCounter run{board, player, found};
    for (; r >= 1 && c >= 1; --c, --r) {
      if (run.Step(c, r, -1, -1)) {
        found.code = LineCode::FallingDiagonal;
        return found;
      }
    }
  }

  return found;
}

LineCode FindFourInRow(Game& game, int column, int row, int player) {
  FourFound found = FindFour(game.board, column, row, player);
  // The winning discs get a magenta dot.
  for (const Cell& cell : found.marked) {
    int x = CellX(cell.column);
    int y = CellY(cell.row);
    game.screen.DrawCircle(x, y, 8, 13);
    game.screen.FloodFill(x, y, 13, 13);
  }
  if (found.code != LineCode::None) {
    game.machine.TraceEvent("win", {player, static_cast<long>(found.code)});
  }
  return found.code;
}

}  // namespace pimu
