// Pimu in a window, or headless with --headless.
#include "app/play.h"
#include "hosts/main_entry.h"
#include "hosts/window/sdl_backend.h"

int main(int argc, char** argv) {
  return pimu::RunMain(argc, argv, pimu::Play, [](const pimu::PortOptions& options) {
    return pimu::MakeSdlBackend(options);
  });
}
