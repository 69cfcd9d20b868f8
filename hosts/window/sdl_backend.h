#pragma once
// The desktop backend: a window, the audio device, the hand's keyboard and mouse, and virtual
// time paced against the wall clock. Declared without any SDL type.
#include <memory>

#include "hosts/port_options.h"
#include "pc/machine_feed.h"

namespace pimu {

// Opens the window (and the audio device when there is one). Throws std::runtime_error when no
// window can be opened.
std::unique_ptr<Backend> MakeSdlBackend(const PortOptions& options);

}  // namespace pimu
