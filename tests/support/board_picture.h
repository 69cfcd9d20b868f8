#pragma once
// Boards for tests, drawn as six rows from the top: '.' empty, 'M' the monkey's disc, 'C' the
// child's.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game_record/board.h"

namespace pimu::testing {

using BoardPicture = std::array<std::string_view, 6>;

inline Board BoardFrom(const BoardPicture& rows) {
  Board board;
  for (int r = 1; r <= 6; ++r) {
    std::string_view line = rows[r - 1];
    if (line.size() != 6) throw std::invalid_argument("a board row has six cells");
    for (int c = 1; c <= 6; ++c) {
      switch (line[c - 1]) {
        case '.':
          board.at(c, r) = kEmpty;
          break;
        case 'M':
          board.at(c, r) = PlayerMonkey;
          break;
        case 'C':
          board.at(c, r) = PlayerChild;
          break;
        default:
          throw std::invalid_argument("a board cell is '.', 'M' or 'C'");
      }
    }
  }
  return board;
}

// The board drawn back as its picture, for failure messages.
inline std::string PictureOf(const Board& board) {
  std::string out;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) out += ".MC"[board.at(c, r) % 3];
    out += '\n';
  }
  return out;
}

}  // namespace pimu::testing
