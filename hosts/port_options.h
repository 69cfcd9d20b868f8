#pragma once
// The port's own command-line options (those that begin with "--"); the other words form the
// command tail that the game sees.
#include <cstdint>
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
  std::filesystem::path audioFile;   // --audio
  int scale = 0;                     // --scale: 0 picks the largest factor that fits
  bool fullscreen = false;           // --fullscreen
  std::filesystem::path folder;      // --folder: the game folder; empty lets the program choose
  std::filesystem::path scriptFile;  // --script, as named
  bool help = false;
  // Not an option: how the user runs the game without a window, named when no window can open.
  std::string headlessCommand = "pimu --headless";
};

struct OptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A run without a window stops after this much virtual time unless --until says otherwise.
constexpr double kHeadlessLimitSeconds = 3600.0;

// A script larger than this is refused (a real one has a few hundred lines).
constexpr std::uintmax_t kScriptLimit = 1 << 20;

// Parses argv[1..]; reads the script file named by --script. Throws OptionError.
PortOptions ParsePortOptions(const std::vector<std::string>& args);

// The files the game keeps in its folder belong to the game alone: a port option (--trace,
// --audio, --shot, --script) that names one of them, or anything inside one of closedFolders
// (the page's game folder and store), is refused, as is a --folder inside closedFolders. The
// reason, naming the option and the path; nothing when every path may be used.
std::optional<std::string> RefusedPortPath(const PortOptions& options,
                                           const std::filesystem::path& gameFolder,
                                           const std::vector<std::filesystem::path>& closedFolders);

extern const char* const kUsage;

// The command that runs the game without a window, as the user can type it where the program was
// started from: the launcher's name when one started it (startedAs: ./play.sh says how it was
// called), else the program's name as it was called (found on the PATH when it has no folder).
std::string HeadlessCommand(const std::string& startedAs, const std::string& programName);

}  // namespace pimu
