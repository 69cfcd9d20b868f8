#pragma once
// The steps of the monkey's move choice as plain functions over the board. The monkey's discs are
// the own ones (1), the child's the opponent's (2), whoever the column is for.
#include <array>
#include <functional>
#include <optional>

#include "game_record/board.h"

namespace pimu {

// Why a column was chosen, as the trace writes it. The four wins are the monkey's own four
// completed, numbered by the window scan that found it (the falling diagonal is 12 here; the
// win test numbers its lines otherwise, see LineCode).
enum class MoveReason : i16 {
  RandomPick = 0,
  BlockThree = 2,
  BlockOpenTwo = 3,
  Rated = 4,
  OwnFourInRow = 10,
  OwnFourInColumn = 11,
  OwnFourOnFallingDiagonal = 12,
  OwnFourOnRisingDiagonal = 13,
};

struct ColumnChoice {
  i16 column = 0;
  MoveReason reason = MoveReason::RandomPick;
  bool operator==(const ColumnChoice&) const = default;
};

// The look-ahead's ratings, indexed by column 1-6 (index 0 unused).
struct RatingTables {
  std::array<i16, 7> Gut{};
  std::array<i16, 7> SGut{};
  std::array<i16, 7> Warte{};
  std::array<i16, 7> Nicht{};
};

// The order in which rated columns are weighed; of equal ratings the later one wins.
constexpr std::array<int, 6> ColumnOrder{1, 6, 2, 5, 3, 4};

// A random real in [0, 1).
using RandomSource = std::function<double()>;

// Own four to complete, then an opponent three to block, then an opponent open two in a row.
std::optional<ColumnChoice> FindForcedMove(const Board& board);
// The four window scans for a three of `own` with one empty cell: the column of that cell and
// the scan's reason (one of the OwnFour reasons).
std::optional<ColumnChoice> FindThree(const Board& board, i16 own, i16 opponent);
// An opponent two in a row with room on both sides: the column that answers it.
std::optional<i16> FindOpenTwo(const Board& board);

// From row 6 up past occupied cells, stopping at row 1; 1 means the column is not rated.
int LandingRow(const Board& board, int column);
RatingTables RateColumns(const Board& board);
// Column 0 when no column qualifies.
i16 ChooseFromTables(const RatingTables& tables);
// Any column with an empty top cell, keeping away from Warte and Nicht while it may.
i16 PickRandomColumn(const Board& board, const RatingTables& tables, const RandomSource& random);

// Every step in order. showTables sees the tables of each call that gets as far as rating them,
// before the random pick.
ColumnChoice DecideColumn(const Board& board, const RandomSource& random,
                          const std::function<void(const RatingTables&)>& showTables = {});

}  // namespace pimu
