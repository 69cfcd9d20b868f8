// The facts of the game folder's choice on Linux and other POSIX systems: /proc/self/exe, the
// XDG folders, share/pimu beside bin/.
#include <cstdlib>
#include <string>
#include <system_error>

#include "hosts/game_folder_setup.h"
#include "pc/end.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A folder named by the environment with its links resolved, as the program's own place is, so
// that the same folder reached through a linked home is seen to be the same. A relative one is
// left as it is (the choice ignores it).
std::string Resolved(const std::string& folder) {
  if (folder.empty() || fs::path(folder).is_relative()) return folder;
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(folder, error);
  return error ? folder : resolved.string();
}

}  // namespace

fs::path ProgramFolder() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
}

FolderFacts GatherFolderFacts(const fs::path& explicitFolder) {
  FolderFacts facts;
  facts.explicitFolder = explicitFolder;
  std::error_code error;
  facts.workingFolder = fs::current_path(error);
  if (error) facts.workingFolder = ".";
  facts.workingFolderHoldsGame = HoldsGame(facts.workingFolder);
  facts.programFolder = ProgramFolder();
  facts.programFolderHoldsGame = HoldsGame(facts.programFolder);
  if (!facts.programFolder.empty()) {
    fs::path installed = facts.programFolder.parent_path() / "share" / "pimu";
    if (HoldsGame(installed)) facts.installedFiles = installed.lexically_normal();
  }
  facts.dataHome = Resolved(Environment("XDG_DATA_HOME"));
  facts.home = Resolved(Environment("HOME"));
  return facts;
}

FolderChoice ChooseFolderOnThisSystem(const fs::path& explicitFolder) {
  const FolderChoice choice = ChooseGameFolder(GatherFolderFacts(explicitFolder));
  if (choice.folder.empty()) {
    throw ProgramEnd{EndReason::Error,
                     "Spielordner unbekannt: weder XDG_DATA_HOME noch HOME ist gesetzt"};
  }
  return choice;
}

}  // namespace pimu
