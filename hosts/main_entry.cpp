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

// A refused port option is shown as the end of the program; the files it named are not opened.
ProgramEnd Refusal(PortOptions& options, const std::string& reason) {
  options.machine.tracePath.clear();
  options.machine.shots.clear();
  options.machine.script.clear();
  options.audioFile.clear();
  return ProgramEnd{EndReason::Error, Utf8ToCp437(reason)};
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
            const BackendFactory& desktop, const HostRules& rules) {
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
  options.machine.lockSaves = rules.lockSaves;
  options.machine.fileArrival = rules.fileArrival;
  options.machine.notice = [](std::string_view message) {
    std::cerr << "pimu: " << Cp437ToUtf8(message) << '\n';
  };
  const char* startedAs = std::getenv("PIMU_STARTED_AS");
  options.headlessCommand = HeadlessCommand(startedAs ? startedAs : "", argc > 0 ? argv[0] : "");
  // A game folder that cannot be made ready is reported like a missing file: on the text screen
  // and on standard error.
  std::optional<ProgramEnd> folderError;
  if (auto refused = RefusedPortPath(options, {}, rules.closedFolders)) {
    folderError = Refusal(options, *refused);
  } else {
    try {
      std::vector<std::filesystem::path> leftAlone;
      options.machine.gameFolder = SetUpGameFolder(options.folder, &leftAlone);
      for (const auto& path : leftAlone) {
        std::cerr << "pimu: nicht ersetzt, geh\xC3\xB6rt nicht zum Spiel: " << path.string()
                  << '\n';
      }
    } catch (const ProgramEnd& e) {
      folderError = e;
    }
  }
  if (!folderError) {
    if (auto refused = RefusedPortPath(options, options.machine.gameFolder, rules.closedFolders)) {
      folderError = Refusal(options, *refused);
    }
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
