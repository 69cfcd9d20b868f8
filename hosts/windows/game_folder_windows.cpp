// The facts of the game folder's choice on Windows: where pimu.exe lies, whether a folder can be
// written to (a save's temporary made and dropped again), and the roaming application data.
#include <windows.h>
// windows.h first: the other system headers build on it.
#include <shlobj.h>

#include <string>
#include <system_error>

#include "hosts/game_folder_setup.h"
#include "hosts/windows_folder_choice.h"
#include "pc/end.h"
#include "pc/file_replacement.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

// Long enough for any path Windows can give, even past MAX_PATH.
constexpr DWORD kLongestPath = 32768;

// Whether a save could be made in folder: its temporary is made and dropped at once.
bool Writable(const fs::path& folder) {
  if (folder.empty()) return false;
  return FileReplacement(folder / "Pimu.par").Ready();
}

fs::path RoamingAppData() {
  PWSTR found = nullptr;
  fs::path folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &found))) {
    folder = found;
  }
  ::CoTaskMemFree(found);
  return folder;
}

}  // namespace

fs::path ProgramFolder() {
  std::wstring name(kLongestPath, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), kLongestPath);
  if (length == 0 || length >= kLongestPath) return {};
  name.resize(length);
  return fs::path(name).parent_path();
}

FolderChoice ChooseFolderOnThisSystem(const fs::path& explicitFolder) {
  WindowsFolderFacts facts;
  facts.explicitFolder = explicitFolder;
  std::error_code error;
  facts.workingFolder = fs::current_path(error);
  if (error) facts.workingFolder = ".";
  facts.workingFolderHoldsGame = HoldsGame(facts.workingFolder);
  facts.workingFolderWritable = facts.workingFolderHoldsGame && Writable(facts.workingFolder);
  facts.programFolder = ProgramFolder();
  facts.programFolderHoldsGame = HoldsGame(facts.programFolder);
  facts.programFolderWritable = facts.programFolderHoldsGame && Writable(facts.programFolder);
  const fs::path installed = facts.programFolder / kWindowsInstalledFilesFolder;
  if (!facts.programFolder.empty() && HoldsGame(installed)) facts.installedFiles = installed;
  facts.appData = RoamingAppData();
  const FolderChoice choice = ChooseWindowsGameFolder(facts);
  if (choice.folder.empty()) {
    throw ProgramEnd{EndReason::Error,
                     "Spielordner unbekannt: Windows nennt keinen APPDATA-Ordner"};
  }
  return choice;
}

}  // namespace pimu
