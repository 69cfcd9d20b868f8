// Pimu: starts the machine (a window, or headless with --headless) and runs the game on it.
#include "app/startup.h"
#include "platform/main_entry.h"
#include "record/game.h"
#ifdef PIMU_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif

int main(int argc, char** argv) {
  pimu::BackendFactory desktop;
#ifdef PIMU_HAVE_SDL
  desktop = [](const pimu::PortOptions& options) { return pimu::MakeSdlBackend(options); };
#endif
  return pimu::RunMain(
      argc, argv,
      [](pimu::Machine& machine) {
        pimu::Game game(machine);
        pimu::RunProgram(game);
      },
      desktop);
}
