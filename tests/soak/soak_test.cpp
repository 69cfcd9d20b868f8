// Hours of random clicks, pointer moves and keys: the whole program must keep running, or end one
// of its own ways, never crash or hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "game_record/board.h"
#include "match/win_detection.h"
#include "tests/support/headless_game.h"
#include "tests/support/reactive_child.h"

namespace pimu {
namespace {

using testing::TempFolder;
using testing::TraceEvents;
using testing::WholeRun;

// A child at the keyboard and mouse who does anything at any time, but never asks to quit
// (Esc, both buttons), so the run covers as much of the game as it can.
std::vector<ScriptEvent> RandomChild(std::uint32_t seed, double hours) {
  std::mt19937 random(seed);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<>(a, b)(random); };
  const std::vector<std::string> keys = {"J",
                                         "N",
                                         "j",
                                         "n",
                                         " ",
                                         "\r",
                                         "\b",
                                         "+",
                                         "-",
                                         "r",
                                         "a",
                                         "Z",
                                         "1",
                                         "\x84",
                                         "\xE1",
                                         std::string("\0H", 2),
                                         std::string("\0P", 2),
                                         std::string("\0K", 2),
                                         std::string("\0M", 2),
                                         std::string("\0;", 2)};
  std::vector<ScriptEvent> script;
  for (double t = uniform(0, 2); t < hours * 3600; t += uniform(0.05, 4)) {
    ScriptEvent e;
    e.seconds = t;
    double what = uniform(0, 1);
    if (what < 0.35) {
      e.kind = ScriptEvent::Kind::Move;
      e.x = static_cast<int>(uniform(-20, 660));
      e.y = static_cast<int>(uniform(-20, 500));
    } else if (what < 0.7) {
      e.kind = ScriptEvent::Kind::Buttons;
      e.buttons = what < 0.55 ? 1 : 2;
      script.push_back(e);
      e.seconds = t + uniform(0.02, 0.6);
      e.buttons = 0;
    } else {
      e.key = keys[random() % keys.size()];
    }
    script.push_back(e);
  }
  return script;
}

// What every trace must hold, whatever the child did: each disc falls into a column whose top
// cell is free and lands on the lowest free cell; within a game the sides take turns (the child
// begins the odd games) and neither drops more than its 18 discs; a four ends its game, is found
// by the side that just dropped, and the next score counts it exactly once. (A score of 0 : 0
// is also shown by a freshly drawn board; a series counts from its game 1.)
struct TraceCheck {
  std::vector<std::string> problems;
  int games = 0;
  int wins = 0;
  int drops = 0;

  void Check(const std::vector<std::string>& trace) {
    Board board;
    bool inGame = false;  // after "game": a game; after a lone "clear": the rules demonstration
    bool gameWon = false;
    long gameNumber = 0;
    int nextPlayer = 0;
    std::array<int, 3> dropped{};
    std::array<long, 3> counted{};  // wins of the series
    bool scoreDue = false;          // a four was found; the next score must count it
    long lastDropPlayer = 0;
    for (const std::string& line : trace) {
      const testing::TraceEntry e = testing::ParseTraceLine(line);
      auto problem = [&](const std::string& what) { problems.push_back(what + ": " + line); };
      if (e.event == "clear") {
        board.Clear();
        inGame = false;
      } else if (e.event == "game") {
        ++games;
        inGame = true;
        gameWon = false;
        gameNumber = e.fields.at(0);
        if (gameNumber == 1) counted = {};
        nextPlayer = gameNumber % 2 == 1 ? PlayerChild : PlayerMonkey;
        dropped = {};
        for (int c = 1; c <= 6; ++c) {
          if (!ColumnOpen(board, c) || board.at(c, 6) != kEmpty) problem("a game on a used board");
        }
      } else if (e.event == "drop") {
        ++drops;
        const long column = e.fields.at(0), row = e.fields.at(1), player = e.fields.at(2);
        lastDropPlayer = player;
        if (column < 1 || column > 6 || row < 1 || row > 6 || (player != 1 && player != 2)) {
          problem("a drop off the board");
          continue;
        }
        if (board.at(column, 1) != kEmpty) problem("a drop into a full column");
        if (board.at(column, row) != kEmpty || (row < 6 && board.at(column, row + 1) == kEmpty)) {
          problem("a disc not on the lowest free cell");
        }
        board.at(column, row) = static_cast<i16>(player);
        if (inGame) {
          if (gameWon) problem("a drop after the game was won");
          if (player != nextPlayer) problem("a drop out of turn");
          if (++dropped[player] > 18) problem("more than 18 discs of one side");
          nextPlayer = 3 - player;
        }
      } else if (e.event == "win" && inGame) {
        ++wins;
        const long player = e.fields.at(0);
        if (gameWon) problem("a second four in one game");
        if (player != lastDropPlayer) problem("a four of the side that did not drop");
        gameWon = true;
        scoreDue = true;
        if (player == 1 || player == 2) ++counted[player];
      } else if (e.event == "score") {
        const long monkey = e.fields.at(0), child = e.fields.at(1);
        const bool fresh = monkey == 0 && child == 0 && !scoreDue;
        if (!fresh && (monkey != std::min(counted[PlayerMonkey], 99L) ||
                       child != std::min(counted[PlayerChild], 99L))) {
          problem("a score that does not count the fours found");
        }
        scoreDue = false;
      }
    }
  }
};

class SoakTest : public ::testing::TestWithParam<std::uint32_t> {};

// Program after program in one game folder, each with its own random child, until the hours are
// spent: every run must end in one of the game's own ways, and each leaves files the next one
// reads.
TEST_P(SoakTest, RandomInputForHoursEndsOnlyInTheGamesOwnWays) {
  const double hours = 2;
  TempFolder folder;
  folder.CopyGameData();
  double spent = 0;
  int runs = 0;
  TraceCheck check;
  for (std::uint32_t seed = GetParam() * 1000; spent < hours * 3600 - 1; ++seed, ++runs) {
    RunOptions o;
    o.seed = seed;
    o.until = hours * 3600 - spent;
    o.script = RandomChild(seed, o.until.value() / 3600);
    o.commandTail = seed % 2 ? "" : "! P";  // with and without music and recorded speech
    if (seed % 3 == 0) folder.Write("Pimu.key", "");
    WholeRun run(folder.path(), o);
    ProgramEnd end = run.Go();
    ASSERT_NE(end.reason, EndReason::Error) << end.message << " (run " << seed << ")";
    ASSERT_NE(end.reason, EndReason::Buttons) << seed;
    ASSERT_NE(end.reason, EndReason::Escape) << seed;
    ASSERT_EQ(TraceEvents(run.Trace(), "end").size(), 1u);
    check.Check(run.Trace());
    ASSERT_EQ(check.problems, std::vector<std::string>{}) << "run " << seed;
    spent += run.machine.NowSeconds();
  }
  // The random child got as far as playing, so the checks above saw games.
  EXPECT_GT(check.games, 0);
  EXPECT_GT(check.wins, 0);
  RecordProperty("runs", runs);
  RecordProperty("games", check.games);
  RecordProperty("wins", check.wins);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Values(1u, 2u, 3u), [](const auto& info) {
  return "Seeds" + std::to_string(info.param * 1000) + "On";
});

}  // namespace
}  // namespace pimu
