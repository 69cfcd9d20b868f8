#pragma once
// Finds and makes ready the game folder the program runs in (the rules are in folder_choice.h).
#include <filesystem>
#include <vector>

#include "hosts/folder_choice.h"

namespace pimu {

// The file whose presence marks a folder as holding the game (it is read at every start).
inline constexpr const char* kGameMarkerFile = "Pimu_INI.TOK";

// True when folder holds the game's files.
bool HoldsGame(const std::filesystem::path& folder);

// Where the running program lies; empty when the system does not say.
std::filesystem::path ProgramFolder();

// The facts for ChooseGameFolder from the working folder, the program's place and the
// environment (POSIX systems).
FolderFacts GatherFolderFacts(const std::filesystem::path& explicitFolder);

// The game folder by this system's rules (ChooseGameFolder, or on Windows
// ChooseWindowsGameFolder). Throws ProgramEnd when no folder can be named.
FolderChoice ChooseFolderOnThisSystem(const std::filesystem::path& explicitFolder);

// Creates folder when it is missing and links every entry of installedFiles into it that is not
// there yet. Only what the setup made is changed: a link into a share/pimu folder that points
// elsewhere (an older or moved installation) is pointed at the entry anew, and such a link whose
// file is gone is removed. Anything else under an installed entry's name (the user's own file,
// folder or link) stays as it is; those are returned, so the user can be told. Where links
// cannot be made the entries are copied. The files the game writes (the high-score list,
// Pimu.par) are never touched. Throws ProgramEnd (an error naming the folder) when the folder
// cannot be created or filled.
std::vector<std::filesystem::path> FillGameFolder(const std::filesystem::path& folder,
                                                  const std::filesystem::path& installedFiles);

// The game folder for this run, created and filled when it is the user's folder or --folder.
// Throws ProgramEnd (an error naming the folder) when it cannot be made ready. leftAlone: what
// the setup found of the user's under installed names and did not touch.
std::filesystem::path SetUpGameFolder(const std::filesystem::path& explicitFolder,
                                      std::vector<std::filesystem::path>* leftAlone = nullptr);

}  // namespace pimu
