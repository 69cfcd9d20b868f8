#include "hosts/folder_choice.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

// The program's own folder under the XDG data folder.
constexpr const char* kUserFolderName = "pimu";
// Beside it, for a program whose read-only files lie in that folder already (installed into
// ~/.local): the user's game must not be mixed into the installation.
constexpr const char* kUserFolderBesideInstallation = "pimu-spiel";

bool SameFolder(const fs::path& a, const fs::path& b) {
  return !a.empty() && !b.empty() && a.lexically_normal() == b.lexically_normal();
}

}  // namespace

fs::path UserGameFolder(const FolderFacts& facts) {
  // A relative or empty XDG_DATA_HOME is ignored, as the XDG rules say.
  fs::path dataHome = facts.dataHome;
  if (dataHome.empty() || dataHome.is_relative()) {
    if (facts.home.empty()) return {};
    dataHome = fs::path(facts.home) / ".local" / "share";
  }
  fs::path folder = (dataHome / kUserFolderName).lexically_normal();
  if (SameFolder(folder, facts.installedFiles)) {
    folder = (dataHome / kUserFolderBesideInstallation).lexically_normal();
  }
  return folder;
}

FolderChoice ChooseGameFolder(const FolderFacts& facts) {
  if (!facts.explicitFolder.empty()) {
    // The installed files' own folder holds them all already.
    if (SameFolder(facts.explicitFolder, facts.installedFiles)) {
      return {FolderKind::Explicit, facts.explicitFolder, {}};
    }
    return {FolderKind::Explicit, facts.explicitFolder, facts.installedFiles};
  }
  const bool installed = !facts.installedFiles.empty();
  if (installed) {
    const fs::path user = UserGameFolder(facts);
    // Started inside the user's own folder: that folder still gets its links brought up to
    // date. Started inside the installation's folder: the user's folder it is, too.
    if (SameFolder(facts.workingFolder, user) ||
        SameFolder(facts.workingFolder, facts.installedFiles)) {
      return {FolderKind::User, user, facts.installedFiles};
    }
  }
  if (facts.workingFolderHoldsGame) return {FolderKind::Working, facts.workingFolder, {}};
  if (facts.programFolderHoldsGame) return {FolderKind::Program, facts.programFolder, {}};
  if (installed) return {FolderKind::User, UserGameFolder(facts), facts.installedFiles};
  return {FolderKind::Working, facts.workingFolder, {}};
}

}  // namespace pimu
