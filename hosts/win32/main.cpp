// Pimu in a Windows window, or headless with --headless.
#include "app/play.h"
#include "hosts/main_entry.h"
#include "hosts/win32/parent_console.h"
#include "hosts/win32/windows_backend.h"

int main(int argc, char** argv) {
  pimu::UseParentConsole();
  return pimu::RunMain(argc, argv, pimu::Play, [](const pimu::PortOptions& options) {
    return pimu::MakeWindowsBackend(options);
  });
}
