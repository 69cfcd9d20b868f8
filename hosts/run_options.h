#pragma once
// How a host runs the game, beside the game's world: an input script, screenshots and the end of
// a timed run, each applied to the machine at its virtual time by the run's timetable.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "hosts/script.h"
#include "pc/machine.h"

namespace pimu {

struct RunOptions : MachineOptions {
  std::optional<double> until;  // end the program after this many virtual seconds
  std::vector<ScriptEvent> script;
  struct Shot {
    double seconds;
    std::filesystem::path file;
  };
  std::vector<Shot> shots;
};

// The script, the screenshots and the limit of a run, in the order of their times (events at the
// same time keep their order: input first, then pictures, then the end).
std::unique_ptr<Timetable> MakeRunTimetable(const RunOptions& options);

}  // namespace pimu
