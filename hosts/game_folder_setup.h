#pragma once
// Finds and makes ready the game folder the program runs in (the rules are in folder_choice.h).
#include <filesystem>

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
// there yet; a link that points elsewhere (an older or moved installation) is pointed at the
// entry anew, and a link whose file is gone is removed. Where links cannot be made the entries
// are copied, and a copy older than its installed file is replaced. The files the game writes
// (the high-score list, Pimu.par) are never touched. Throws ProgramEnd (an error naming the
// folder) when the folder cannot be created or filled.
void FillGameFolder(const std::filesystem::path& folder,
                    const std::filesystem::path& installedFiles);

// The game folder for this run, created and filled when it is the user's folder or --folder.
// Throws ProgramEnd (an error naming the folder) when it cannot be made ready.
std::filesystem::path SetUpGameFolder(const std::filesystem::path& explicitFolder);

}  // namespace pimu
