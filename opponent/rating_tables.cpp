// The one-move look-ahead: each column gets a hypothetical disc on its landing cell and four
// ratings, and the best rated column is picked from them.
#include <algorithm>
#include <cstdlib>

#include "opponent/move_choice.h"

namespace pimu {
namespace {

// A stretch of cells along one line, in the order they are scanned.
struct Stretch {
  std::array<int, 6> columns{};
  std::array<int, 6> rows{};
  int size = 0;
  void Add(int c, int r) {
    columns[size] = c;
    rows[size] = r;
    ++size;
  }
};

// The cells of a diagonal through (column, row) that lie on the board and within three columns
// of `column`, from its lower end upward. A falling diagonal goes down to the right, so its lower
// end is the right one; a rising diagonal's lower end is the left one.
Stretch Diagonal(int column, int row, bool falling) {
  const int dc = falling ? 1 : -1;  // the step towards the lower end
  int c = column;
  int r = row;
  while (c + dc >= 1 && c + dc <= 6 && r < 6) {
    c += dc;
    ++r;
  }
  Stretch stretch;
  for (; c >= 1 && c <= 6 && r >= 1; c -= dc, --r) {
    if (std::abs(c - column) <= 3) stretch.Add(c, r);
  }
  return stretch;
}

Stretch RowWindow(int first, int last, int row) {
  Stretch stretch;
  for (int c = first; c <= last; ++c) stretch.Add(c, row);
  return stretch;
}

// Three `watched` discs lined up with (column, row): in a row window (the fourth cell not looked
// at once three are counted), or exactly three on one of the two diagonals.
bool ThreeAround(const Board& board, int column, int row, i16 watched) {
  for (int d = 1; d <= 3; ++d) {
    int count = 0;
    for (int c = d; c <= d + 3; ++c) {
      if (std::abs(c - column) <= 3 && board.at(c, row) == watched) ++count;
      if (count == 3) return true;
    }
  }
  for (bool falling : {true, false}) {
    Stretch line = Diagonal(column, row, falling);
    int count = 0;
    for (int i = 0; i < line.size; ++i) {
      if (board.at(line.columns[i], line.rows[i]) == watched) ++count;
    }
    if (count == 3) return true;
  }
  return false;
}

// Exactly three own discs at the end of a diagonal scan; a child's disc starts the count again.
bool OwnThreeOnDiagonal(const Board& board, int column, int row) {
  for (bool falling : {true, false}) {
    Stretch line = Diagonal(column, row, falling);
    int count = 0;
    for (int i = 0; i < line.size; ++i) {
      i16 cell = board.at(line.columns[i], line.rows[i]);
      if (cell == PlayerChild) count = 0;
      if (cell == PlayerMonkey) ++count;
    }
    if (count == 3) return true;
  }
  return false;
}

// Two or more own discs on the stretch and none of the child's.
bool PromisingLine(const Board& board, const Stretch& line) {
  int count = 0;
  for (int i = 0; i < line.size; ++i) {
    i16 cell = board.at(line.columns[i], line.rows[i]);
    if (cell == PlayerChild) return false;
    if (cell == PlayerMonkey) ++count;
  }
  return count >= 2;
}

// Lines through (column, row) that promise a four: two row windows of four and the two
// diagonals. At the board's edges both row windows are the same four cells and count twice.
i16 GoodLines(const Board& board, int column, int row) {
  int s1 = std::max(1, column - 3);
  int e1 = std::min(6, s1 + 3);
  int e2 = std::min(6, column + 3);
  int s2 = std::max(1, e2 - 3);
  i16 lines = 0;
  for (const Stretch& line : {RowWindow(s1, e1, row), RowWindow(s2, e2, row),
                              Diagonal(column, row, true), Diagonal(column, row, false)}) {
    if (PromisingLine(board, line)) ++lines;
  }
  return lines;
}

}  // namespace

int LandingRow(const Board& board, int column) {
  int row = 6;
  while (row > 1 && board.at(column, row) != kEmpty) --row;
  return row;
}

RatingTables RateColumns(const Board& board) {
  RatingTables t;
  Board scratch = board;
  // Each table on its own, every column with its hypothetical disc put down and taken away.
  auto rate = [&](std::array<i16, 7>& table, i16 disc, auto test) {
    for (int x = 1; x <= 6; ++x) {
      int y = LandingRow(scratch, x);
      if (y == 1) continue;
      scratch.at(x, y) = disc;
      table[x] = test(x, y);
      scratch.at(x, y) = kEmpty;
    }
  };
  // Nicht: the child could finish a three in the cell that our disc opens up.
  rate(t.Nicht, PlayerMonkey,
       [&](int x, int y) { return static_cast<i16>(ThreeAround(scratch, x, y - 1, PlayerChild)); });
  // Warte: our own three waits for the cell above; a disc here would give it to the child.
  rate(t.Warte, PlayerChild, [&](int x, int y) {
    return static_cast<i16>(ThreeAround(scratch, x, y - 1, PlayerMonkey));
  });
  rate(t.SGut, PlayerMonkey,
       [&](int x, int y) { return static_cast<i16>(OwnThreeOnDiagonal(scratch, x, y)); });
  rate(t.Gut, PlayerMonkey, [&](int x, int y) { return GoodLines(scratch, x, y); });
  return t;
}

i16 ChooseFromTables(const RatingTables& t) {
  i16 column = 0;
  i16 best = 0;
  for (int x : ColumnOrder) {
    bool candidate = t.Gut[x] > 0 && t.SGut[x] == 0 && t.Nicht[x] == 0 && t.Warte[x] == 0;
    if (candidate && t.Gut[x] >= best) {
      column = static_cast<i16>(x);
      best = t.Gut[x];
    }
  }
  // A diagonal three of our own outweighs every other rating.
  for (int x = 1; x <= 6; ++x) {
    if (t.SGut[x] == 1 && t.Nicht[x] == 0 && t.Warte[x] == 0) column = static_cast<i16>(x);
  }
  return column;
}

}  // namespace pimu
