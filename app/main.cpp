// Pimu: starts the machine (a window, or headless with --headless, or a web page) and runs the
// game on it.
#include "app/startup.h"
#include "game_record/game.h"
#include "platform/main_entry.h"
#ifdef PIMU_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif
#ifdef PIMU_HAVE_WEB
#include "platform/web/web_backend.h"
#endif
#ifdef _WIN32
#include "platform/windows/parent_console.h"
#include "platform/windows/windows_backend.h"
#endif

int main(int argc, char** argv) {
  auto play = [](pimu::Machine& machine) {
    pimu::Game game(machine);
    pimu::RunProgram(game);
  };
#ifdef PIMU_HAVE_WEB
  return pimu::RunInPage(argc, argv, play);
#else
  pimu::BackendFactory desktop;
#ifdef PIMU_HAVE_SDL
  desktop = [](const pimu::PortOptions& options) { return pimu::MakeSdlBackend(options); };
#endif
#ifdef _WIN32
  pimu::UseParentConsole();
  desktop = [](const pimu::PortOptions& options) { return pimu::MakeWindowsBackend(options); };
#endif
  return pimu::RunMain(argc, argv, play, desktop);
#endif
}
