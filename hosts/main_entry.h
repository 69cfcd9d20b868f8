#pragma once
// What main does: parse the port options, make the backend, run the game until it ends, report
// how it ended.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "hosts/port_options.h"
#include "pc/machine_feed.h"

namespace pimu {

using BackendFactory = std::function<std::unique_ptr<Backend>(const PortOptions&)>;

// What a host adds to every run: folders that no port option may name (the page's game folder
// and store), its own lock for saves (the page's tabs) and where it waits for a file of the game
// folder still arriving (the page's voice).
struct HostRules {
  std::vector<std::filesystem::path> closedFolders;
  SaveLocker lockSaves;
  FileArrival fileArrival;
};

// Runs game(machine) until it throws ProgramEnd; traces the end, shows an error message on the
// text screen and on standard error. Returns the exit status. Port options that name the game's
// own files, or anything in the closed folders, are refused with a message on the text screen.
int RunMain(int argc, char** argv, const std::function<void(Machine&)>& game,
            const BackendFactory& desktop, const HostRules& rules = {});

// The same without the command line, for tests: returns how the program ended.
ProgramEnd RunUntilEnd(Machine& machine, const std::function<void(Machine&)>& game);

}  // namespace pimu
