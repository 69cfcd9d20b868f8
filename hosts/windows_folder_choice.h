#pragma once
// Which folder is the game folder on Windows. A portable copy (unpacked on a stick) keeps its
// game beside pimu.exe; an installed program keeps its read-only files in a folder beside
// pimu.exe, and each user's game in %APPDATA%\Pimu, filled from those files.
#include <filesystem>

#include "hosts/folder_choice.h"

namespace pimu {

struct WindowsFolderFacts {
  std::filesystem::path explicitFolder;  // --folder DIR; empty when not given
  std::filesystem::path workingFolder;
  bool workingFolderHoldsGame = false;
  bool workingFolderWritable = false;
  std::filesystem::path programFolder;  // where pimu.exe lies; empty when unknown
  bool programFolderHoldsGame = false;
  bool programFolderWritable = false;
  // The installed files beside pimu.exe when that folder holds them, else empty.
  std::filesystem::path installedFiles;
  std::filesystem::path appData;  // the user's roaming application data; empty when unknown
};

// The name of the user's own folder inside the application data.
inline constexpr const char* kWindowsUserFolderName = "Pimu";
// The folder beside an installed pimu.exe that holds the installed files.
inline constexpr const char* kWindowsInstalledFilesFolder = "Spieldateien";

// The rules in their order: --folder (filled from the installed files when there are any); the
// working folder when it holds the game and can be written to (as on DOS); the program's folder
// when it holds the game and can be written to (a portable copy); %APPDATA%\Pimu filled from the
// installed files, or from the program's folder when that holds the game but cannot be written
// to (a portable copy on a locked stick); else the working folder, where a missing file is
// reported by name.
FolderChoice ChooseWindowsGameFolder(const WindowsFolderFacts& facts);

}  // namespace pimu
