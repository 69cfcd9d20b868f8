// The --script reader alone: any text gives events in time order or a ScriptError.
#include "fuzz/fuzz_game.h"
#include "hosts/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  std::vector<ScriptEvent> events;
  try {
    events = ParseScript(fuzz::Text(data, size));
  } catch (const ScriptError&) {
    return 0;
  }
  for (std::size_t i = 1; i < events.size(); ++i) {
    fuzz::Require(events[i - 1].seconds <= events[i].seconds, "script events are in time order");
  }
  return 0;
}
