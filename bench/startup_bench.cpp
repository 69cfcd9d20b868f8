// A headless start-up: calibration, parameter file, intro texts, screen switch, to the end of the
// main sequence.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "app/startup.h"
#include "platform/main_entry.h"

namespace {

void BM_HeadlessStartup(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "pimu-bench-startup";
  std::filesystem::create_directories(folder);
  {
    std::ofstream intro(folder / "Pimu_INI.TOK", std::ios::binary);
    for (int i = 1; i <= 26; ++i) intro << "Zeile " << i << "\r\n";
  }
  for (auto _ : state) {
    pimu::MachineOptions options;
    options.gameFolder = folder;
    options.until = 3600;
    options.commandTail = "!";  // no music: the run is the start-up alone
    pimu::Machine machine(options);
    pimu::ProgramEnd end = pimu::RunUntilEnd(machine, [](pimu::Machine& m) {
      pimu::Game game(m);
      pimu::RunProgram(game);
    });
    benchmark::DoNotOptimize(end.reason);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HeadlessStartup)->Unit(benchmark::kMillisecond);

}  // namespace
