/*
 * Turns facts gathered beforehand into one folder and the files to fill it from, without asking
 * the disk. The first rule that fits wins.
 */
#include "hosts/windows_folder_choice.h"

namespace pimu {

FolderChoice ChooseWindowsGameFolder(const WindowsFolderFacts& facts) {
  std::filesystem::path installedFiles = facts.installedFiles;
  // Settled before the rules, because an explicit folder is filled from these files too.
  if (installedFiles.empty() && facts.programFolderHoldsGame && !facts.programFolderWritable) {
    installedFiles = facts.programFolder;
  }
  if (!facts.explicitFolder.empty()) {
    return {FolderKind::Explicit, facts.explicitFolder, installedFiles};
  }
  if (facts.workingFolderHoldsGame && facts.workingFolderWritable) {
    return {FolderKind::Working, facts.workingFolder, {}};
  }
  if (facts.programFolderHoldsGame && facts.programFolderWritable) {
    return {FolderKind::Program, facts.programFolder, {}};
  }
  if (!installedFiles.empty()) {
    // Stays empty without application data; ChooseFolderOnThisSystem then ends the program with a
    // message.
    const std::filesystem::path user =
        facts.appData.empty() ? "" : facts.appData / kWindowsUserFolderName;
    return {FolderKind::User, user, installedFiles};
  }
  return {FolderKind::Working, facts.workingFolder, {}};
}

}  // namespace pimu
