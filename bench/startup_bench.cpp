// Headless runs of the whole program: the start-up (calibration, parameter file, intro texts,
// screen switch) up to the match, and an hour of the title loop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "game_record/game.h"
#include "hosts/main_entry.h"

namespace {

std::filesystem::path MakeFolder(bool launcherMarker) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "pimu-bench-startup";
  std::filesystem::create_directories(folder);
  std::filesystem::copy(
      PIMU_GAME_DIR, folder,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  if (launcherMarker) std::ofstream(folder / "Pimu.key") << "";
  return folder;
}

void Run(const std::filesystem::path& folder, double seconds) {
  pimu::RunOptions options;
  options.gameFolder = folder;
  options.until = seconds;
  pimu::Machine machine(options, nullptr, pimu::MakeRunTimetable(options));
  pimu::ProgramEnd end = pimu::RunUntilEnd(machine, [](pimu::Machine& m) {
    pimu::Game game(m);
    pimu::RunProgram(game);
  });
  benchmark::DoNotOptimize(end.reason);
}

// The launcher marker skips the intro: calibration, files and the switch to the match screen,
// stopped at 2.5 virtual seconds, when the match has begun to draw.
void BM_StartupToTheMatch(benchmark::State& state) {
  std::filesystem::path folder = MakeFolder(false);
  for (auto _ : state) {
    std::ofstream(folder / "Pimu.key") << "";
    Run(folder, 2.5);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToTheMatch)->Unit(benchmark::kMillisecond);

// One virtual hour of intro and title loop with its music.
void BM_TitleLoopHour(benchmark::State& state) {
  std::filesystem::path folder = MakeFolder(false);
  for (auto _ : state) Run(folder, 3600);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TitleLoopHour)->Unit(benchmark::kMillisecond);

}  // namespace
