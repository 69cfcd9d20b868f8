/*
 * Drops the program's name; argc must be at least 1.
 */
#include "hosts/command_line_words.h"

namespace pimu {

std::vector<std::string> CommandLineWords(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace pimu
