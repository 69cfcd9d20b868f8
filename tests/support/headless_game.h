#pragma once
// A headless machine and game on a temporary game folder, for tests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "game_record/game.h"
#include "hosts/main_entry.h"
#include "pc/machine_feed.h"
#include "scores/high_score_screen.h"
#include "tests/support/temp_folder.h"

namespace pimu::testing {

// How much virtual time a test's game may run unless the test says otherwise: one virtual hour,
// as a headless run without --until, more than any test needs. A fault that keeps the game
// waiting thus ends the program (EndReason::Until) after a few seconds of host time instead of
// spinning into ctest's timeout.
constexpr double kTestTimeLimit = 3600;

// A machine and a game record with the reference machine's calibrated values.
struct HeadlessGame {
  explicit HeadlessGame(RunOptions options = {})
      : options_(WithFolder(std::move(options))),
        machine(options_, nullptr, MakeRunTimetable(options_)),
        game(machine) {
    game.DelayCount = game.SavedDelayCount = 1040;
    game.SpeechSpeed = 9;
    game.onEscape = LeaveByEscape;
  }

  TempFolder folder;

 private:
  RunOptions options_;

 public:
  Machine machine;
  Game game;

  // Runs f until the program ends; returns how it ended.
  ProgramEnd Run(const std::function<void(Game&)>& f) {
    return RunUntilEnd(machine, [&](Machine&) { f(game); });
  }

 private:
  RunOptions WithFolder(RunOptions options) {
    options.gameFolder = folder.path();
    options.keepTraceLines = true;
    if (!options.until) options.until = kTestTimeLimit;
    return options;
  }
};

// The whole program, as `pimu --headless` runs it, in a given game folder; the machine and the
// game record stay for a look afterwards.
struct WholeRun {
  WholeRun(const std::filesystem::path& folder, RunOptions options)
      : options_(Prepare(folder, std::move(options))),
        machine(options_, nullptr, MakeRunTimetable(options_)),
        game(machine) {}

  ProgramEnd Go() {
    end = RunUntilEnd(machine, [this](Machine&) { RunProgram(game); });
    return end;
  }
  const std::vector<std::string>& Trace() const { return machine.TraceLines(); }

 private:
  RunOptions options_;

 public:
  Machine machine;
  Game game;
  ProgramEnd end{EndReason::Return, {}};

 private:
  static RunOptions Prepare(const std::filesystem::path& folder, RunOptions options) {
    options.gameFolder = folder;
    options.keepTraceLines = true;
    if (!options.until) options.until = kTestTimeLimit;
    return options;
  }
};

// RunMain on these words (the program's name first) without a window: the exit status and what
// was written to standard error.
struct MainRun {
  int status;
  std::string err;
};
inline MainRun RunMainWith(std::vector<std::string> args,
                           const std::function<void(Machine&)>& game) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  int status = RunMain(static_cast<int>(argv.size()), argv.data(), game, nullptr);
  return {status, ::testing::internal::GetCapturedStderr()};
}

struct ProgramRun {
  ProgramEnd end;
  std::vector<std::string> trace;
};

inline ProgramRun RunProgramHeadless(const std::filesystem::path& folder, RunOptions options) {
  WholeRun run(folder, std::move(options));
  run.Go();
  return {run.end, run.Trace()};
}

// The trace lines of one event ("calibrate", "end", ...), without their time stamps.
inline std::vector<std::string> TraceEvents(const std::vector<std::string>& trace,
                                            std::string_view event) {
  std::vector<std::string> out;
  for (const std::string& line : trace) {
    std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    std::string_view rest = std::string_view(line).substr(blank + 1);
    if (rest.substr(0, event.size()) == event &&
        (rest.size() == event.size() || rest[event.size()] == ' ')) {
      out.emplace_back(rest);
    }
  }
  return out;
}

}  // namespace pimu::testing
