#pragma once
// The port's own command-line options (those that begin with "--"); the other words form the
// command tail that the game sees.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/run_options.h"

namespace pimu {

struct PortOptions {
  bool headless = false;
  RunOptions machine;
  std::filesystem::path audioFile;  // --audio
  int scale = 0;                    // --scale: 0 picks the largest factor that fits
  bool fullscreen = false;          // --fullscreen
  std::filesystem::path folder;     // --folder: the game folder; empty lets the program choose
  bool help = false;
  // Not an option: how the user runs the game without a window, named when no window can open.
  std::string headlessCommand = "pimu --headless";
};

struct OptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A run without a window stops after this much virtual time unless --until says otherwise.
constexpr double kHeadlessLimitSeconds = 3600.0;

// Parses argv[1..]; reads the script file named by --script. Throws OptionError.
PortOptions ParsePortOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

// The command that runs the game without a window, as the user can type it where the program was
// started from: the launcher's name when one started it (startedAs: ./play.sh says how it was
// called), else the program's name as it was called (found on the PATH when it has no folder).
std::string HeadlessCommand(const std::string& startedAs, const std::string& programName);

}  // namespace pimu
