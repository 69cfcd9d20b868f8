// The column a child drops into who knows how the monkey answers: the window test's child
// (tests/windows/child_by_hand.py) asks it at every turn, so that a visit by hand wins a game
// and ends in the high-score list without many games.
//   knowing_child BOARD
// BOARD: 36 digits, rows 1 (top) to 6, columns 1 to 6 in each row; 0 empty, 1 the monkey's
// disc, 2 the child's. Prints the column, 1-6.
// The child looks a few of its moves ahead (more as the board fills) and answers each with the
// monkey's own move choice; where the monkey picks at random, every column he may pick counts as
// often as he picks it.
#include <array>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>

#include "game_record/board.h"
#include "match/win_detection.h"
#include "opponent/move_choice.h"

namespace {

using pimu::Board;
using pimu::PlayerChild;
using pimu::PlayerMonkey;

// How many of its own moves the child looks ahead, by the columns still open: four on an open
// board, more as the board fills, where a column that must not be played (the monkey's four
// waits above it) can decide the game many moves later.
constexpr std::array<int, 7> kChildMovesWithOpenColumns{0, 18, 18, 8, 6, 5, 4};
constexpr double kWon = 1000.0;
// How often the monkey's random pick is tried on one board to learn what it picks.
constexpr int kRandomTries = 12;
// The middle first: of equal columns the first is taken.
constexpr std::array<int, 6> kChildOrder{3, 4, 2, 5, 1, 6};

// Where a disc dropped into the column comes to rest; 0 for a full column.
int FreeRow(const Board& b, int column) {
  for (int row = 6; row >= 1; --row) {
    if (b.at(column, row) == pimu::kEmpty) return row;
  }
  return 0;
}

// Every window of four cells that holds one side's discs only counts for that side.
double OpenLines(const Board& b) {
  static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, -1}, {1, 1}};
  double value = 0;
  for (int c = 1; c <= 6; ++c) {
    for (int r = 1; r <= 6; ++r) {
      for (const auto& step : kSteps) {
        const int endC = c + 3 * step[0], endR = r + 3 * step[1];
        if (endC < 1 || endC > 6 || endR < 1 || endR > 6) continue;
        int child = 0, monkey = 0;
        for (int i = 0; i < 4; ++i) {
          const int cell = b.at(c + i * step[0], r + i * step[1]);
          child += cell == PlayerChild;
          monkey += cell == PlayerMonkey;
        }
        if (monkey == 0) value += child * child;
        if (child == 0) value -= monkey * monkey;
      }
    }
  }
  return value;
}

// A small fixed sequence of chances, so that the same board always gives the same column.
struct Chance {
  std::uint32_t state = 12345;
  double operator()() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
};

struct Best {
  int column = 0;  // 0 when the board is full
  double value = 0;
};
Best ChildToMove(Board& b, int movesLeft);

// The monkey's answer, by his own choice; a random pick spreads over what he may pick.
double MonkeyToMove(Board& b, int movesLeft) {
  Chance chance;
  bool random = false;
  std::map<int, int> picks;
  for (int i = 0; i < kRandomTries; ++i) {
    const pimu::ColumnChoice choice = pimu::DecideColumn(b, [&] { return chance(); });
    ++picks[choice.column];
    if (choice.reason != pimu::MoveReason::RandomPick) break;
    random = true;
  }
  const int tries = random ? kRandomTries : 1;
  double value = 0;
  for (const auto& [column, times] : picks) {
    const int row = FreeRow(b, column);
    b.at(column, row) = PlayerMonkey;
    const double v = pimu::FindFour(b, column, row, PlayerMonkey).code != pimu::LineCode::None
                         ? -kWon * (movesLeft + 1)
                     : movesLeft == 0 ? OpenLines(b)
                                      : ChildToMove(b, movesLeft).value;
    b.at(column, row) = pimu::kEmpty;
    value += v * times / tries;
  }
  return value;
}

// The child's best of MOVES_LEFT moves, the sooner four the better one.
Best ChildToMove(Board& b, int movesLeft) {
  Best best;
  for (int column : kChildOrder) {
    const int row = FreeRow(b, column);
    if (row == 0) continue;
    b.at(column, row) = PlayerChild;
    bool monkeyCanMove = false;
    for (int c = 1; c <= 6; ++c) monkeyCanMove = monkeyCanMove || pimu::ColumnOpen(b, c);
    const double v = pimu::FindFour(b, column, row, PlayerChild).code != pimu::LineCode::None
                         ? kWon * (movesLeft + 1)
                     : monkeyCanMove ? MonkeyToMove(b, movesLeft - 1)
                                     : 0;
    b.at(column, row) = pimu::kEmpty;
    if (best.column == 0 || v > best.value) best = {column, v};
  }
  return best;
}

int MovesAhead(const Board& b) {
  int open = 0;
  for (int c = 1; c <= 6; ++c) open += pimu::ColumnOpen(b, c);
  return kChildMovesWithOpenColumns[open];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cells = argc == 2 ? argv[1] : "";
  if (cells.size() != 36 || cells.find_first_not_of("012") != std::string::npos) {
    std::cerr << "usage: knowing_child BOARD (36 digits 0-2, rows 1-6 top down)\n";
    return 2;
  }
  Board b;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) {
      b.at(c, r) = static_cast<pimu::i16>(cells[(r - 1) * 6 + c - 1] - '0');
    }
  }
  const Best best = ChildToMove(b, MovesAhead(b));
  if (best.column == 0) {
    std::cerr << "knowing_child: the board is full\n";
    return 1;
  }
  std::cout << best.column << '\n';
  return 0;
}
