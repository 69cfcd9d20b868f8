/*
 * Picks the game folder from facts already gathered, without touching the disk itself. The first
 * match wins, so an explicit folder beats any folder that holds the game.
 */
#include "platform/folder_choice.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

// $XDG_DATA_HOME/pimu; a relative or empty XDG_DATA_HOME is ignored, as the XDG rules say.
fs::path UserFolder(const FolderFacts& facts) {
  fs::path dataHome = facts.dataHome;
  if (dataHome.empty() || dataHome.is_relative()) {
    // With no home either, the path stays empty and ChooseGameFolder passes that on as the User
    // folder.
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
  if (facts.workingFolderHoldsGame) return {FolderKind::Working, facts.workingFolder, {}};
  if (facts.programFolderHoldsGame) return {FolderKind::Program, facts.programFolder, {}};
  // Installed files alone lead to the user's folder; without them the working folder is the
  // fallback.
  if (!facts.installedFiles.empty()) {
    return {FolderKind::User, UserFolder(facts), facts.installedFiles};
  }
  return {FolderKind::Working, facts.workingFolder, {}};
}

}  // namespace pimu
