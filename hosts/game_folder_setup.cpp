#include "hosts/game_folder_setup.h"

#include <string>
#include <system_error>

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

// One installed entry (a file or the samples' folder) made present in the game folder.
void BringEntry(const fs::path& source, const fs::path& target) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(target, error);
  if (fs::is_symlink(status)) {
    if (fs::read_symlink(target, error) == source && !error) return;
    fs::remove(target, error);
    if (error) CannotMake(target, error);
  } else if (fs::exists(status)) {
    // A copy made where links could not be: renewed when the installed file is newer.
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::update_existing,
             error);
    if (error) CannotMake(target, error);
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

void FillGameFolder(const fs::path& folder, const fs::path& installedFiles) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) CannotMake(folder, error);
  if (installedFiles.empty()) return;

  for (fs::directory_iterator it(installedFiles, error), end; !error && it != end;
       it.increment(error)) {
    BringEntry(it->path(), folder / it->path().filename());
  }
  if (error) CannotMake(folder, error);
  // Links to files that an updated package no longer has.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code gone;
    if (it->is_symlink(gone) && !fs::exists(it->path(), gone)) fs::remove(it->path(), gone);
  }
}

fs::path SetUpGameFolder(const fs::path& explicitFolder) {
  const FolderChoice choice = ChooseFolderOnThisSystem(explicitFolder);
  if (choice.kind == FolderKind::Explicit || choice.kind == FolderKind::User) {
    FillGameFolder(choice.folder, choice.installedFiles);
  }
  return choice.folder;
}

}  // namespace pimu
