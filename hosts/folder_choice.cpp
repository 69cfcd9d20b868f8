#include "hosts/folder_choice.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

// $XDG_DATA_HOME/pimu; a relative or empty XDG_DATA_HOME is ignored, as the XDG rules say.
fs::path UserFolder(const FolderFacts& facts) {
  fs::path dataHome = facts.dataHome;
  if (dataHome.empty() || dataHome.is_relative()) {
    if (facts.home.empty()) return {};
    dataHome = fs::path(facts.home) / ".local" / "share";
  }
  return dataHome / "pimu";
}

}  // namespace

FolderChoice ChooseGameFolder(const FolderFacts& facts) {
  if (!facts.explicitFolder.empty()) {
    return {FolderKind::Explicit, facts.explicitFolder, facts.installedFiles};
  }
  const bool installed = !facts.installedFiles.empty();
  // Started inside the user's own folder: that folder still gets its links brought up to date.
  if (installed && !facts.workingFolder.empty() && facts.workingFolder == UserFolder(facts)) {
    return {FolderKind::User, facts.workingFolder, facts.installedFiles};
  }
  if (facts.workingFolderHoldsGame) return {FolderKind::Working, facts.workingFolder, {}};
  if (facts.programFolderHoldsGame) return {FolderKind::Program, facts.programFolder, {}};
  if (installed) {
    return {FolderKind::User, UserFolder(facts), facts.installedFiles};
  }
  return {FolderKind::Working, facts.workingFolder, {}};
}

}  // namespace pimu
