#pragma once
// What every fuzz target shares: a game folder of its own for the fuzzing process, and a
// headless game on it that runs a step until the program would end.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_record/game.h"
#include "hosts/run_options.h"
#include "hosts/script.h"
#include "pc/machine.h"
#include "scores/high_score_screen.h"

namespace pimu::fuzz {

// The fuzz input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A scratch game folder, removed when the process ends.
class FuzzFolder {
 public:
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pimu_fuzz_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

  // Removes everything the earlier runs left: a list set aside, a backup, a replaced file.
  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::filesystem::remove_all(entry.path());
    }
  }

  // Writes name (a path below the folder, "/" separated) with the given bytes.
  void Write(const std::string& name, std::string_view bytes) const {
    std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

inline FuzzFolder& Folder() {
  static FuzzFolder folder;
  return folder;
}

// The folder emptied, for a run that must not meet what an earlier run left behind (the game
// sets a damaged list aside and keeps a backup, and an earlier run's backup would stand in for
// this run's list).
inline FuzzFolder& EmptyFolder() {
  Folder().Empty();
  return Folder();
}

// A machine and a game record on the fuzz folder, with the reference machine's values.
struct FuzzGame {
  explicit FuzzGame(RunOptions options = {})
      : options_(Prepared(std::move(options))),
        machine(options_, nullptr, MakeRunTimetable(options_)),
        game(machine) {
    game.DelayCount = game.SavedDelayCount = 1040;
    game.SpeechSpeed = 9;
    game.onEscape = LeaveByEscape;
  }
  // Runs a step; an ending of the program (a damaged file's message, the time limit) is a
  // normal outcome. Anything else thrown is a finding and leaves the fuzzer.
  void Run(const std::function<void(Game&)>& step) {
    try {
      step(game);
    } catch (const ProgramEnd&) {
    }
  }

 private:
  RunOptions options_;

 public:
  Machine machine;
  Game game;

 private:
  static RunOptions Prepared(RunOptions options) {
    options.gameFolder = Folder().path();
    // No step may run for ever: the virtual clock stops every one.
    if (!options.until) options.until = 600;
    return options;
  }
};

// One game kept for all the runs of a fast target: the machine is made once, and its clock
// never reaches a limit (each run's step is short).
inline FuzzGame& KeptGame() {
  static FuzzGame game([] {
    RunOptions options;
    options.until = 1e9;
    return options;
  }());
  return game;
}

// A broken rule: report it as a crash, with the reason.
inline void Require(bool holds, const char* rule) {
  if (!holds) {
    std::fprintf(stderr, "rule broken: %s\n", rule);
    std::abort();
  }
}

// The fuzz input read as a --script, its events checked to be in time order; nothing when the
// reader refused it.
inline std::optional<std::vector<ScriptEvent>> CheckedScript(const std::uint8_t* data,
                                                             std::size_t size) {
  std::vector<ScriptEvent> events;
  try {
    events = ParseScript(Text(data, size));
  } catch (const ScriptError&) {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < events.size(); ++i) {
    Require(events[i - 1].seconds <= events[i].seconds, "script events are in time order");
  }
  return events;
}

}  // namespace pimu::fuzz
