#pragma once
// What main does: parse the port options, make the backend, run the game until it ends, report
// how it ended.
#include <functional>
#include <memory>

#include "hosts/port_options.h"
#include "pc/machine_feed.h"

namespace pimu {

using BackendFactory = std::function<std::unique_ptr<Backend>(const PortOptions&)>;

// Runs game(machine) until it throws ProgramEnd; traces the end, shows an error message on the
// text screen and on standard error. Returns the exit status.
int RunMain(int argc, char** argv, const std::function<void(Machine&)>& game,
            const BackendFactory& desktop);

// The same without the command line, for tests: returns how the program ended.
ProgramEnd RunUntilEnd(Machine& machine, const std::function<void(Machine&)>& game);

}  // namespace pimu
