#include "hosts/game_folder_setup.h"

#include <string>
#include <system_error>
#include <utility>

#include "pc/cp437.h"
#include "pc/end.h"
#include "pc/files.h"
#include "pc/utf8_path.h"

namespace pimu {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void CannotMake(const fs::path& folder, const std::error_code& error) {
  std::string message = "Spielordner l\x84sst sich nicht anlegen: " + Utf8ToCp437(Utf8Name(folder));
  if (error) message += " (" + Utf8ToCp437(error.message()) + ")";
  throw ProgramEnd{EndReason::Error, message};
}

// A link the setup made: it points into a share/pimu folder, this installation's or an earlier
// one's (a package that was moved or removed). Every other link is the user's.
bool IsInstalledLink(const fs::path& link) {
  std::error_code error;
  fs::path target = fs::read_symlink(link, error);
  if (error) return false;
  fs::path folder = target.parent_path();
  return folder.filename() == "pimu" && folder.parent_path().filename() == "share";
}

// One installed entry (a file or the samples' folder) made present in the game folder. What is
// there already under that name and is not a link of ours stays as it is, and is named.
void BringEntry(const fs::path& source, const fs::path& target, std::vector<fs::path>& leftAlone) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(target, error);
  if (fs::is_symlink(status)) {
    if (fs::read_symlink(target, error) == source && !error) return;
    if (!IsInstalledLink(target)) {
      leftAlone.push_back(target);
      return;
    }
    fs::remove(target, error);
    if (error) CannotMake(target, error);
  } else if (fs::exists(status)) {
    leftAlone.push_back(target);
    return;
  }
  if (fs::is_directory(source)) {
    fs::create_directory_symlink(source, target, error);
  } else {
    fs::create_symlink(source, target, error);
  }
  if (!error) return;
  error.clear();
  fs::copy(source, target, fs::copy_options::recursive, error);
  if (error) CannotMake(target, error);
}

}  // namespace

bool HoldsGame(const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return false;
  return GameFolder(folder).FileExists(kGameMarkerFile);
}

std::vector<fs::path> FillGameFolder(const fs::path& folder, const fs::path& installedFiles) {
  std::vector<fs::path> leftAlone;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) CannotMake(folder, error);
  if (installedFiles.empty()) return leftAlone;

  for (fs::directory_iterator it(installedFiles, error), end; !error && it != end;
       it.increment(error)) {
    BringEntry(it->path(), folder / it->path().filename(), leftAlone);
  }
  if (error) CannotMake(folder, error);
  // Links of ours to files that an updated package no longer has; the user's links stay, even
  // broken ones.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code gone;
    if (it->is_symlink(gone) && !fs::exists(it->path(), gone) && IsInstalledLink(it->path())) {
      fs::remove(it->path(), gone);
    }
  }
  return leftAlone;
}

fs::path SetUpGameFolder(const fs::path& explicitFolder, std::vector<fs::path>* leftAlone) {
  const FolderChoice choice = ChooseFolderOnThisSystem(explicitFolder);
  if (choice.kind == FolderKind::Explicit || choice.kind == FolderKind::User) {
    std::vector<fs::path> kept = FillGameFolder(choice.folder, choice.installedFiles);
    if (leftAlone) *leftAlone = std::move(kept);
  }
  return choice.folder;
}

}  // namespace pimu
