#include "hosts/main_entry.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "hosts/command_line_words.h"
#include "hosts/game_folder_setup.h"
#include "hosts/headless/headless_backend.h"
#include "pc/cp437.h"

namespace pimu {
namespace {

// An error the user can meet (a missing or damaged file) is shown on the text screen and on
// standard error.
void ShowError(Machine& machine, const std::string& message) {
  machine.ShowEndMessage(message);
  std::cerr << "pimu: " << Cp437ToUtf8(message) << '\n';
}

}  // namespace

ProgramEnd RunUntilEnd(Machine& machine, const std::function<void(Machine&)>& game) {
  ProgramEnd end{EndReason::Return, {}};
  try {
    game(machine);
  } catch (const ProgramEnd& e) {
    end = e;
  }
  machine.TraceEvent("end", EndReasonName(end.reason));
  if (end.reason == EndReason::Error) ShowError(machine, end.message);
  // The time of the last drawing is settled now: should it reach the --until limit, the program
  // has ended already, and the backend's last look at the machine must not end it again.
  try {
    machine.Now();
  } catch (const ProgramEnd&) {
  }
  return end;
}

int RunMain(int argc, char** argv, const std::function<void(Machine&)>& game,
            const BackendFactory& desktop) {
  PortOptions options;
  try {
    options = ParsePortOptions(CommandLineWords(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "pimu: " << e.what() << '\n' << kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  const char* startedAs = std::getenv("PIMU_STARTED_AS");
  options.headlessCommand = HeadlessCommand(startedAs ? startedAs : "", argc > 0 ? argv[0] : "");
  // A game folder that cannot be made ready is reported like a missing file: on the text screen
  // and on standard error.
  std::optional<ProgramEnd> folderError;
  try {
    options.machine.gameFolder = SetUpGameFolder(options.folder);
  } catch (const ProgramEnd& e) {
    folderError = e;
  }
  try {
    std::unique_ptr<Backend> backend;
    if (options.headless || !desktop) {
      if (!options.headless) std::cerr << "pimu: ohne Fenster gebaut, laufe ohne Anzeige\n";
      // Without a window the run is a headless one, and no headless run may hang.
      if (!options.machine.until) options.machine.until = kHeadlessLimitSeconds;
      backend = MakeHeadlessBackend(options.audioFile);
    } else {
      backend = desktop(options);
    }
    Machine machine(options.machine, backend.get(), MakeRunTimetable(options.machine));
    ProgramEnd end = folderError ? RunUntilEnd(machine, [&](Machine&) { throw *folderError; })
                                 : RunUntilEnd(machine, game);
    if (!end.message.empty()) backend->KeepShown(FeedOf(machine), end);
    backend->Finish(FeedOf(machine));
    return end.reason == EndReason::Error ? 1 : 0;
  } catch (const std::exception& e) {
    // Files of the port itself (trace, screenshots, audio) that cannot be written.
    std::cerr << "pimu: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace pimu
