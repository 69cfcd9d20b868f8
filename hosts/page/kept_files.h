#pragma once
// The files the game writes that a page keeps across visits: the high-score list and the
// parameter file. The game folder of a page is made afresh at every load; a folder of its own
// (stored by the browser) holds the kept files, copied into the game folder at the start and
// back after every write.
#include <filesystem>
#include <string_view>

namespace pimu {

// True for the names of the kept files, without regard to case.
bool IsKeptFile(std::string_view dosName);

// Copies every kept file found in store into the game folder (a missing store is empty).
void RestoreKeptFiles(const std::filesystem::path& store, const std::filesystem::path& game);

// After the game wrote dosName: when it is a kept file, copies it into store (replacing it
// under any spelling) and returns true.
bool KeepWrittenFile(const std::filesystem::path& store, const std::filesystem::path& game,
                     std::string_view dosName);

// After the game set the kept file dosName aside as asideName: the store holds it under that
// name too, and no longer under its own (it would come back damaged at the next visit). True
// when dosName is a kept file.
bool KeepSetAsideFile(const std::filesystem::path& store, const std::filesystem::path& game,
                      std::string_view dosName, std::string_view asideName);

}  // namespace pimu
