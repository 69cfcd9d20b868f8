#include "hosts/win32/parent_console.h"

#include <windows.h>

#include <cstdio>

namespace pimu {
namespace {

bool Goes(DWORD stream) {
  HANDLE handle = ::GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void UseParentConsole() {
  // Output redirected to a file or a pipe (and under wine, the terminal) stays where it goes.
  const bool out = Goes(STD_OUTPUT_HANDLE), error = Goes(STD_ERROR_HANDLE);
  if ((!out || !error) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!error) std::freopen("CONOUT$", "w", stderr);
  }
  ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace pimu
