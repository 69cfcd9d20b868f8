// The monkey's move: forced moves first, then the ratings, then chance.
#include "opponent/choose_column.h"

#include "opponent/move_choice.h"

namespace pimu {

i16 PickRandomColumn(const Board& board, const RatingTables& t, const RandomSource& random) {
  int warteFree = 0;
  int nichtFree = 0;
  for (int x = 1; x <= 6; ++x) {
    if (t.Warte[x] == 0) ++warteFree;
    if (t.Nicht[x] == 0) ++nichtFree;
  }
  // Columns 1 and 6 come up half as often as the others. Warte and Nicht are avoided for a
  // while, but never for ever, so a board where every open column is flagged still gets a move.
  for (int attempts = 1;; ++attempts) {
    int x = RoundEven(random() * 5 + 1);
    if (!ColumnOpen(board, x)) continue;
    if (attempts < 50 && warteFree > 0 && t.Warte[x] != 0) continue;
    if (attempts < 100 && nichtFree > 0 && t.Nicht[x] != 0) continue;
    return static_cast<i16>(x);
  }
}

ColumnChoice DecideColumn(const Board& board, const RandomSource& random,
                          const std::function<void(const RatingTables&)>& showTables) {
  if (auto forced = FindForcedMove(board)) return *forced;
  RatingTables tables = RateColumns(board);
  i16 rated = ChooseFromTables(tables);
  if (showTables) showTables(tables);
  if (rated != 0) return {rated, MoveReason::Rated};
  return {PickRandomColumn(board, tables, random), MoveReason::RandomPick};
}

namespace {

// The ratings over the top right of the screen, left there until the next move prints them.
void ShowRatings(Game& game, const RatingTables& t) {
  const std::array<std::pair<const char*, const std::array<i16, 7>*>, 4> lines{{
      {"Gut   ", &t.Gut},
      {"S.Gut ", &t.SGut},
      {"Warte ", &t.Warte},
      {"Nicht ", &t.Nicht},
  }};
  int row = 1;
  for (const auto& [label, table] : lines) {
    game.screen.MoveTextCursor(row++, 50);
    game.screen.PrintText(label, false);
    for (int x = 1; x <= 6; ++x) game.screen.PrintNumber((*table)[x], false);
  }
}

}  // namespace

void ChooseColumn(Game& game, i16& column, MoveReason& reason) {
  const bool showRatings = game.machine.CommandLine().find("/T") != std::string::npos;
  ColumnChoice choice = DecideColumn(
      game.board, [&game] { return game.machine.NextRandom(); },
      [&](const RatingTables& t) {
        if (showRatings) ShowRatings(game, t);
      });
  column = choice.column;
  reason = choice.reason;
  game.machine.TraceEvent("choose", {column, static_cast<long>(reason)});
}

}  // namespace pimu
