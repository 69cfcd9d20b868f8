// The move choice over many random positions reached by legal play.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "match/win_detection.h"
#include "opponent/choose_column.h"
#include "opponent/move_choice.h"
#include "tests/support/board_picture.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

// The row a disc dropped into the column comes to rest in (the column has room).
int DropRow(const Board& board, int column) {
  int row = 6;
  while (board.at(column, row) != kEmpty) --row;
  return row;
}

// Columns where a disc of the player would complete a four.
std::vector<int> WinningColumns(const Board& board, i16 player) {
  std::vector<int> columns;
  for (int c = 1; c <= 6; ++c) {
    if (!ColumnOpen(board, c)) continue;
    Board after = board;
    int row = DropRow(after, c);
    after.at(c, row) = player;
    if (FindFour(after, c, row, player).code != LineCode::None) columns.push_back(c);
  }
  return columns;
}

bool Contains(const std::vector<int>& columns, int c) {
  return std::find(columns.begin(), columns.end(), c) != columns.end();
}

TEST(ChooseColumnProperty, RandomLegalPositions) {
  testing::HeadlessGame h;
  std::mt19937 gen(20240611);
  for (int game = 0; game < 3000; ++game) {
    Board board;
    i16 player = game % 2 == 0 ? PlayerChild : PlayerMonkey;
    const int discs = std::uniform_int_distribution<int>(0, 35)(gen);
    for (int d = 0; d < discs; ++d) {
      std::vector<int> open;
      for (int c = 1; c <= 6; ++c) {
        if (ColumnOpen(board, c)) open.push_back(c);
      }
      int c = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(gen)];
      int row = DropRow(board, c);
      board.at(c, row) = player;
      // A four ends the game: keep the position before it, the winning move still to be found.
      if (FindFour(board, c, row, player).code != LineCode::None) {
        board.at(c, row) = kEmpty;
        break;
      }
      player = player == PlayerMonkey ? PlayerChild : PlayerMonkey;
    }

    h.game.board = board;
    i16 column = 0;
    auto reason = static_cast<MoveReason>(-1);
    ChooseColumn(h.game, column, reason);

    ASSERT_EQ(h.game.board, board) << "the board was changed\n" << testing::PictureOf(board);
    ASSERT_TRUE(column >= 1 && column <= 6) << column;
    ASSERT_TRUE(ColumnOpen(board, column)) << column << "\n" << testing::PictureOf(board);

    const std::vector<int> wins = WinningColumns(board, PlayerMonkey);
    const std::vector<int> threats = WinningColumns(board, PlayerChild);
    if (!wins.empty()) {
      EXPECT_TRUE(Contains(wins, column)) << column << "\n" << testing::PictureOf(board);
      EXPECT_GE(reason, MoveReason::OwnFourInRow) << testing::PictureOf(board);
    } else if (!threats.empty()) {
      // Without a win of his own the monkey stops the child's four.
      EXPECT_TRUE(Contains(threats, column)) << column << "\n" << testing::PictureOf(board);
      EXPECT_EQ(reason, MoveReason::BlockThree) << testing::PictureOf(board);
    } else {
      EXPECT_LT(reason, MoveReason::OwnFourInRow) << testing::PictureOf(board);
      EXPECT_NE(reason, MoveReason::BlockThree) << testing::PictureOf(board);
    }
  }
}

}  // namespace
}  // namespace pimu
