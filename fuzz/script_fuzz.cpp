// The input script of --script: parsed, then played into a machine whose game polls the keyboard
// and the mouse once a virtual second.
#include "fuzz/fuzz_game.h"
#include "hosts/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pimu;
  std::optional<std::vector<ScriptEvent>> events = fuzz::CheckedScript(data, size);
  if (!events) return 0;
  for (const ScriptEvent& e : *events) {
    fuzz::Require(e.kind != ScriptEvent::Kind::Key || !e.key.empty(), "a key event has a key");
  }
  RunOptions options;
  options.script = std::move(*events);
  options.until = 120;
  fuzz::FuzzGame g(std::move(options));
  g.Run([](Game& game) {
    Machine& m = game.machine;
    m.MouseReset();
    for (;;) {
      m.Advance(kNanosPerSecond);
      while (!m.PollKey().empty()) {
      }
      int x = 0, y = 0, buttons = 0;
      m.MouseRead(x, y, buttons);
      fuzz::Require(x >= 0 && x < 640 && y >= 0 && y < 480, "the pointer stays on the screen");
    }
  });
  return 0;
}
