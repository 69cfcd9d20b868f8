#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    pimu::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const pimu::ScriptError&) {
  }
  return 0;
}
