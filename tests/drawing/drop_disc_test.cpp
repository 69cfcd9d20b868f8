// The falling disc: where it lands, what it leaves on the board, the screen and the speaker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/board_drawing.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

struct DropCase {
  int discsInColumn;
  i16 player;
};

class DropDiscTest : public ::testing::TestWithParam<DropCase> {
 protected:
  DropDiscTest() {
    h.machine.SetScreenMode(12);
    DrawBoard(h.game, 320, 250);
  }
  testing::HeadlessGame h;
};

TEST_P(DropDiscTest, LandsOnTheLowestEmptyCellWithOneToneARow) {
  const DropCase& c = GetParam();
  const int column = 3;
  // The column holds discs of both colours from the bottom up; a neighbour column holds some too.
  for (int k = 0; k < c.discsInColumn; ++k) h.game.board.at(column, 6 - k) = (k % 2) + 1;
  h.game.board.at(4, 6) = PlayerMonkey;
  const Board before = h.game.board;
  const ImageBlock screenBefore = h.game.screen.SaveImage(0, 0, 639, 479);

  const int expectedRow = 6 - c.discsInColumn;
  EXPECT_EQ(DropDisc(h.game, column, c.player), expectedRow);

  Board expected = before;
  expected.at(column, expectedRow) = c.player;
  EXPECT_EQ(h.game.board, expected);

  // One falling tone for every row passed: 900 Hz in row 1 down to 400 Hz in row 6.
  std::vector<double> hertz;
  for (const ToneEvent& tone : FeedOf(h.machine).sound().Timeline().Tones())
    hertz.push_back(tone.hertz);
  std::vector<double> expectedHertz;
  for (int r = 1; r <= expectedRow; ++r) expectedHertz.push_back(1000 - 100 * r);
  EXPECT_EQ(hertz, expectedHertz);

  // The disc stays in its hole in the player's colours; the holes above show what they showed.
  const int x = CellX(column);
  const int y = CellY(expectedRow);
  EXPECT_EQ(h.game.screen.ReadPixel(x, y), c.player == PlayerMonkey ? 12 : 11);
  EXPECT_EQ(h.game.screen.ReadPixel(x + 11, y), c.player == PlayerMonkey ? 6 : 1);
  for (int py = 0; py < y - 14; ++py) {
    for (int px = x - 14; px <= x + 14; ++px) {
      ASSERT_EQ(h.game.screen.ReadPixel(px, py), screenBefore.pixels[py * 640 + px])
          << "(" << px << ", " << py << ")";
    }
  }

  EXPECT_EQ(testing::TraceEvents(h.machine.TraceLines(), "drop"),
            std::vector<std::string>{"drop 3 " + std::to_string(expectedRow) + " " +
                                     std::to_string(c.player)});
}

INSTANTIATE_TEST_SUITE_P(FillLevels, DropDiscTest,
                         ::testing::Values(DropCase{0, PlayerMonkey}, DropCase{0, PlayerChild},
                                           DropCase{1, PlayerChild}, DropCase{3, PlayerMonkey},
                                           DropCase{5, PlayerChild}),
                         [](const auto& info) {
                           return std::string(info.param.player == PlayerMonkey ? "Monkey"
                                                                                : "Child") +
                                  "Over" + std::to_string(info.param.discsInColumn) + "Discs";
                         });

}  // namespace
}  // namespace pimu
