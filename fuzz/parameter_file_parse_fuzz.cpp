// The parameter file's reader alone: any text gives the seven values or is refused.
#include "fuzz/fuzz_game.h"
#include "speech/parameter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  std::optional<Parameters> p = ParseParameterFile(std::string(fuzz::Text(data, size)));
  if (p) {
    fuzz::Require(p->OptionString.find_first_of("\r\n") == std::string::npos,
                  "the option letters are one line");
  }
  return 0;
}
