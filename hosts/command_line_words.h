#pragma once
// The words of the program's command line after its name, as UTF-8.
#include <string>
#include <vector>

namespace pimu {

// On POSIX systems the words are argv as it stands; on Windows they are read again from the
// system's wide command line, since argv holds them in the old code page.
std::vector<std::string> CommandLineWords(int argc, char** argv);

}  // namespace pimu
