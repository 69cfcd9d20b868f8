// The monkey's move choice over positions from random play, and a disc falling through an empty
// column with the delays at 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "drawing/board_drawing.h"
#include "game_record/game.h"
#include "match/win_detection.h"
#include "opponent/choose_column.h"
#include "opponent/move_choice.h"
#include "pc/machine_feed.h"

namespace {

using pimu::Board;

// Positions reached by random legal play, stopping before any four.
std::vector<Board> Positions(int count) {
  // The fixed seed repeats the same positions on each run with the same standard library, so
  // timings can be compared.
  std::mt19937 gen(7);
  std::vector<Board> boards;
  while (static_cast<int>(boards.size()) < count) {
    Board board;
    pimu::i16 player = pimu::PlayerChild;
    // With at most 35 discs for 36 cells, a column is still open at each draw, so open.size() - 1
    // below cannot wrap round from 0.
    const int discs = std::uniform_int_distribution<int>(0, 35)(gen);
    for (int d = 0; d < discs; ++d) {
      std::vector<int> open;
      for (int c = 1; c <= 6; ++c) {
        if (pimu::ColumnOpen(board, c)) open.push_back(c);
      }
      const int c = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(gen)];
      // Row 6 is the bottom. The search climbs past the discs: with rows 6 and 5 taken, the disc
      // lands in row 4. It needs an open column to stop.
      int row = 6;
      while (board.at(c, row) != pimu::kEmpty) --row;
      board.at(c, row) = player;
      // The disc that makes four is taken back, and the board is kept as it stood before that
      // move.
      if (pimu::FindFour(board, c, row, player).code != pimu::LineCode::None) {
        board.at(c, row) = pimu::kEmpty;
        break;
      }
      player = player == pimu::PlayerMonkey ? pimu::PlayerChild : pimu::PlayerMonkey;
    }
    boards.push_back(board);
  }
  return boards;
}

void BM_DecideColumn(benchmark::State& state) {
  const std::vector<Board> boards = Positions(1000);
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  // The lambda holds the generator by reference, so successive calls continue one sequence of
  // numbers from 0 up to, but not including, 1.
  pimu::RandomSource random = [&] { return uniform(gen); };
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pimu::DecideColumn(boards[i], random));
    i = (i + 1) % boards.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecideColumn);

// A machine and game on a scratch folder, made anew now and then so the trace stays small.
struct Table {
  explicit Table(const std::filesystem::path& folder) : machine(Options(folder)), game(machine) {
    machine.SetScreenMode(12);
    pimu::FeedOf(machine).sound().Timeline().SetCapacity(256);
    game.DelayCount = 0;
  }
  static pimu::MachineOptions Options(const std::filesystem::path& folder) {
    pimu::MachineOptions options;
    options.gameFolder = folder;
    options.keepTraceLines = true;  // the trace's own cost is part of the measure
    return options;
  }
  // Must stay declared before game: members are built in this order, and game is constructed from
  // the machine.
  pimu::Machine machine;
  pimu::Game game;
};

void BM_ChooseColumnWithTrace(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pimu-bench-choose";
  std::filesystem::create_directories(folder);
  const std::vector<Board> boards = Positions(1000);
  auto table = std::make_unique<Table>(folder);
  std::size_t i = 0;
  for (auto _ : state) {
    // True on the first pass and then once per 1000 boards. The new table is built before the old
    // one is destroyed, so both briefly share the folder; the pause keeps this out of the measure.
    if (i == 0) {
      state.PauseTiming();
      table = std::make_unique<Table>(folder);
      state.ResumeTiming();
    }
    // Only the board is replaced; the rest of the game's state carries over until the next new
    // table.
    table->game.board = boards[i];
    pimu::i16 column = 0;
    pimu::MoveReason reason = pimu::MoveReason::RandomPick;
    pimu::ChooseColumn(table->game, column, reason);
    benchmark::DoNotOptimize(column);
    i = (i + 1) % boards.size();
  }
  state.SetItemsProcessed(state.iterations());
  // The machine is destroyed first, so that it is gone before its folder is removed.
  table.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChooseColumnWithTrace);

void BM_DropDiscThroughAnEmptyColumn(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pimu-bench-drop";
  std::filesystem::create_directories(folder);
  auto table = std::make_unique<Table>(folder);
  pimu::DrawBoard(table->game, 320, 250);
  int drops = 0;
  for (auto _ : state) {
    // The count rises before the test, so the first table serves 999 drops and each later one
    // 1000, including the drop of the pass that renews it.
    if (++drops == 1000) {
      state.PauseTiming();
      table = std::make_unique<Table>(folder);
      pimu::DrawBoard(table->game, 320, 250);
      drops = 0;
      state.ResumeTiming();
    }
    // Empties column 3 again so that each disc falls the full height. This is inside the timed
    // part.
    table->game.board.Clear();
    benchmark::DoNotOptimize(pimu::DropDisc(table->game, 3, pimu::PlayerMonkey));
  }
  state.SetItemsProcessed(state.iterations());
  table.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DropDiscThroughAnEmptyColumn)->Unit(benchmark::kMicrosecond);

}  // namespace
