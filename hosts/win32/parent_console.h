#pragma once
// pimu.exe is a window program, so no console opens behind the game when it is started from the
// Start menu. Started from a console (cmd, PowerShell), it writes its messages there all the same.

namespace pimu {

// Attaches the console the program was started from, when its output goes nowhere else, and
// makes it show UTF-8.
void UseParentConsole();

}  // namespace pimu
