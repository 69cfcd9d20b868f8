#pragma once
// The Windows window host: a Win32 window, the waveOut device, the hand's keyboard and mouse,
// and virtual time paced against the wall clock. Declared without any Windows type.
#include <memory>

#include "hosts/port_options.h"
#include "pc/machine.h"

namespace pimu {

// Opens the window (and the sound device when there is one). Throws std::runtime_error when no
// window can be opened.
std::unique_ptr<Backend> MakeWindowsBackend(const PortOptions& options);

}  // namespace pimu
