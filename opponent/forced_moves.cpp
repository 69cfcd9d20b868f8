// The moves the monkey cannot pass up: his own four, a three of the child's, an open two.
#include <optional>

#include "opponent/move_choice.h"

namespace pimu {
namespace {

// One window scan: start cells from the outer and inner loop, four cells stepping (dc, dr).
struct WindowScan {
  int firstColumn, lastColumn;
  int firstRow, lastRow;
  int dc, dr;
  bool supportTest;
  MoveReason reason;
};

// Rows, columns (counted from their bottom cell), falling and rising diagonals.
constexpr std::array<WindowScan, 4> kScans{{
    {1, 3, 1, 6, 1, 0, true, MoveReason::OwnFourInRow},
    {1, 6, 4, 6, 0, -1, false, MoveReason::OwnFourInColumn},
    {1, 3, 1, 3, 1, 1, true, MoveReason::OwnFourOnFallingDiagonal},
    {4, 6, 1, 3, -1, 1, true, MoveReason::OwnFourOnRisingDiagonal},
}};

}  // namespace

std::optional<ColumnChoice> FindThree(const Board& board, i16 own, i16 opponent) {
  for (const WindowScan& scan : kScans) {
    for (int c = scan.firstColumn; c <= scan.lastColumn; ++c) {
      for (int r = scan.firstRow; r <= scan.lastRow; ++r) {
        int count = 0;
        int emptyColumn = 0;
        bool givenUp = false;
        for (int k = 0; k < 4 && !givenUp; ++k) {
          int cc = c + k * scan.dc;
          int rr = r + k * scan.dr;
          i16 cell = board.at(cc, rr);
          if (cell == opponent || (scan.supportTest && !Supported(board, cc, rr))) {
            givenUp = true;
          } else if (cell == own) {
            ++count;
          } else {
            emptyColumn = cc;
          }
        }
        if (!givenUp && count == 3) return ColumnChoice{static_cast<i16>(emptyColumn), scan.reason};
      }
    }
  }
  return std::nullopt;
}

std::optional<i16> FindOpenTwo(const Board& board) {
  for (int c = 1; c <= 2; ++c) {
    for (int r = 1; r <= 6; ++r) {
      // a = (c, r), then b, c', d, e to its right.
      if (board.at(c, r) != kEmpty || !Supported(board, c, r)) continue;
      int count = 0;
      bool usable = true;
      for (int cc = c + 1; cc <= c + 4; ++cc) {
        i16 cell = board.at(cc, r);
        if (!Supported(board, cc, r) || cell == PlayerMonkey) {
          usable = false;
          break;
        }
        // A lone child's disc followed by two empty cells is no pair: start counting afresh.
        if (count == 1 && cc != 6 && cell == kEmpty && board.at(cc + 1, r) == kEmpty) count = 0;
        if (cell == PlayerChild) ++count;
      }
      if (!usable) continue;
      if (board.at(c + 4, r) != kEmpty) count = 0;
      if (count == 2) return static_cast<i16>(board.at(c + 1, r) == kEmpty ? c + 1 : c);
    }
  }
  return std::nullopt;
}

std::optional<ColumnChoice> FindForcedMove(const Board& board) {
  if (auto win = FindThree(board, PlayerMonkey, PlayerChild)) return win;
  if (auto block = FindThree(board, PlayerChild, PlayerMonkey)) {
    return ColumnChoice{block->column, MoveReason::BlockThree};
  }
  if (auto open = FindOpenTwo(board)) return ColumnChoice{*open, MoveReason::BlockOpenTwo};
  return std::nullopt;
}

}  // namespace pimu
