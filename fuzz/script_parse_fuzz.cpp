// The --script reader alone: any text gives events in time order or a ScriptError.
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pimu::fuzz::CheckedScript(data, size);
  return 0;
}
