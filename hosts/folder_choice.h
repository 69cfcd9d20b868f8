#pragma once
// Which folder is the game folder. On DOS it was the working directory, and it still is when that
// folder holds the game's files (the build tree, a folder a user made). An installed program may
// not write beside itself: it keeps each user's game in $XDG_DATA_HOME/pimu (by default
// ~/.local/share/pimu), with the read-only files taken from share/pimu beside bin/. A program
// installed into the user's own ~/.local has its read-only files in that very folder; its user
// keeps the game in $XDG_DATA_HOME/pimu-spiel beside them instead.
#include <filesystem>
#include <string>

namespace pimu {

// What the choice depends on, gathered from the system by GatherFolderFacts (game_folder_setup.h).
struct FolderFacts {
  std::filesystem::path explicitFolder;  // --folder DIR; empty when not given
  std::filesystem::path workingFolder;
  bool workingFolderHoldsGame = false;   // the game's files lie in the working folder
  std::filesystem::path programFolder;   // where the program lies; empty when unknown
  bool programFolderHoldsGame = false;   // the game's files lie beside the program
  std::filesystem::path installedFiles;  // share/pimu beside bin/ when it holds them, else empty
  std::string dataHome;                  // $XDG_DATA_HOME ("" when not set)
  std::string home;                      // $HOME ("" when not set)
};

enum class FolderKind {
  Explicit,  // --folder
  Working,   // the working folder holds the game, or nothing better is known (as on DOS)
  Program,   // the program lies in a game folder of its own, started from elsewhere
  User,      // the user's folder of an installed program
};

struct FolderChoice {
  FolderKind kind = FolderKind::Working;
  std::filesystem::path folder;  // empty: the user's folder cannot be named (no home)
  // The installed read-only files to link into folder before the game starts; empty: none.
  std::filesystem::path installedFiles;
};

// The folder an installed program keeps the user's game in; empty when it cannot be named.
std::filesystem::path UserGameFolder(const FolderFacts& facts);

// The rules in their order: --folder (with nothing to link when it is the installed files'
// folder itself); the working folder when it holds the game (unless it is the user's folder of
// an installed program, which is then filled as such, or the installed files' folder, which is
// nobody's to write in); the program's own folder when it holds the game; the user's folder when
// the program is installed; else the working folder, where a missing file is reported by name as
// on DOS.
FolderChoice ChooseGameFolder(const FolderFacts& facts);

}  // namespace pimu
