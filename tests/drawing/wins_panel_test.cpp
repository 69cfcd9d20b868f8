// The wins panel: the frame and names at 0 : 0, the segment digits, the cap at 99.
#include "drawing/wins_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_game.h"

namespace pimu {
namespace {

constexpr int kBackground = 2;

// The seven segments' fill seeds relative to a digit cell, in drawing order: top, middle,
// bottom, upper left, lower left, upper right, lower right.
struct Seed {
  bool fromRight;
  int dx, y;
};
constexpr Seed kSeeds[7] = {{false, 6, 404}, {false, 9, 419}, {false, 6, 435}, {false, 4, 409},
                            {false, 4, 423}, {true, -5, 409}, {true, -5, 423}};

// What a digit looks like, segment by segment ('#' lit), in the order above. The 6 lacks the
// top bar and the 9 the bottom bar.
const char* const kLooks[10] = {"#.#####", ".....##", "###.##.", "###..##", ".#.#.##",
                                "####..#", ".####.#", "#....##", "#######", "##.#.##"};

class WinsPanelTest : public ::testing::Test {
 protected:
  WinsPanelTest() {
    h.machine.SetScreenMode(12);
    h.game.screen.FloodFill(0, 0, kBackground);
  }

  // The digit cell a shows the digit: white ground, lit segments light red in a dark outline.
  void ExpectDigit(int a, int digit) {
    const int x1 = 26 * a + 40 - (a > 2 ? 9 : 0);
    const int x2 = x1 + 24;
    Screen& s = h.game.screen;
    EXPECT_EQ(s.ReadPixel(x1, 400), 15);
    EXPECT_EQ(s.ReadPixel(x2, 440), 15);
    for (int k = 0; k < 7; ++k) {
      const Seed& seed = kSeeds[k];
      const int x = (seed.fromRight ? x2 : x1) + seed.dx;
      const bool lit = kLooks[digit][k] == '#';
      EXPECT_EQ(s.ReadPixel(x, seed.y), lit ? 12 : 15)
          << "cell " << a << " digit " << digit << " segment " << k;
      EXPECT_EQ(s.ReadPixel(x - 1, seed.y - 1), lit ? 8 : 15)
          << "outline of cell " << a << " digit " << digit << " segment " << k;
    }
  }

  void ExpectPanel(bool drawn) {
    Screen& s = h.game.screen;
    EXPECT_EQ(s.ReadPixel(35, 395), drawn ? 15 : kBackground);
    EXPECT_EQ(s.ReadPixel(164, 420), drawn ? 15 : kBackground);
    EXPECT_EQ(s.ReadPixel(100, 443), drawn ? 7 : kBackground);
    EXPECT_EQ(s.ReadPixel(100, 449), drawn ? 5 : kBackground);
    EXPECT_EQ(s.ReadPixel(42, 449), drawn ? 15 : kBackground);
    EXPECT_EQ(s.RowText(25).substr(6, 4), drawn ? "Pimu" : "    ");
    EXPECT_EQ(s.RowText(25).substr(15, 4), drawn ? "Gast" : "    ");
  }

  std::vector<std::string> Scores() {
    return testing::TraceEvents(h.machine.TraceLines(), "score");
  }

  testing::HeadlessGame h;
};

TEST_F(WinsPanelTest, NoughtToNoughtDrawsThePanelNamesAndFourZeros) {
  i16 monkey = 0, child = 0;
  ShowScore(h.game, monkey, child);
  ExpectPanel(true);
  for (int a : {0, 1, 3, 4}) ExpectDigit(a, 0);
  EXPECT_EQ(Scores(), std::vector<std::string>{"score 0 0"});
}

TEST_F(WinsPanelTest, LaterCountsRedrawOnlyTheDigits) {
  for (auto [monkey, child] : {std::pair<i16, i16>{7, 12}, {0, 3}}) {
    h.game.screen.ClearScreen();
    h.game.screen.FloodFill(0, 0, kBackground);
    ShowScore(h.game, monkey, child);
    ExpectPanel(false);
    ExpectDigit(0, monkey / 10);
    ExpectDigit(1, monkey % 10);
    ExpectDigit(3, child / 10);
    ExpectDigit(4, child % 10);
  }
  EXPECT_EQ(Scores(), (std::vector<std::string>{"score 7 12", "score 0 3"}));
}

TEST_F(WinsPanelTest, EveryDigitHasItsOwnLook) {
  for (int d = 0; d <= 9; ++d) {
    i16 monkey = static_cast<i16>(10 * d + 9 - d);
    i16 child = static_cast<i16>(11 * d);
    if (monkey == 0 && child == 0) child = 1;  // keep the panel out of it
    ShowScore(h.game, monkey, child);
    ExpectDigit(0, monkey / 10);
    ExpectDigit(1, monkey % 10);
    ExpectDigit(3, child / 10);
    ExpectDigit(4, child % 10);
  }
}

TEST_F(WinsPanelTest, CountsAboveNinetyNineAreShownAndKeptAsNinetyNine) {
  i16 monkey = 150, child = 3;
  ShowScore(h.game, monkey, child);
  EXPECT_EQ(monkey, 99);
  EXPECT_EQ(child, 3);
  ExpectDigit(0, 9);
  ExpectDigit(1, 9);
  i16 other = 0, many = 100;
  ShowScore(h.game, other, many);
  EXPECT_EQ(many, 99);
  ExpectDigit(3, 9);
  ExpectDigit(4, 9);
  EXPECT_EQ(Scores(), (std::vector<std::string>{"score 99 3", "score 0 99"}));
}

}  // namespace
}  // namespace pimu
