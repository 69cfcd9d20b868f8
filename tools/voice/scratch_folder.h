#pragma once
// A folder of the tools' own below the system's temporary folder, for espeak-ng's files. Made
// with mkdtemp, so its name cannot be guessed and nobody else's file or link stands there.
#include <filesystem>
#include <string>

namespace pimu::voice {

// A new empty folder named prefix followed by random letters; throws std::runtime_error when
// none can be made.
std::filesystem::path MakeScratchFolder(const std::string& prefix);

}  // namespace pimu::voice
