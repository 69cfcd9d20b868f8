#pragma once
// The machine without window or audio device: virtual time is all there is. At the end it can
// write everything played into a WAV file.
#include <filesystem>
#include <memory>

#include "pc/machine_feed.h"

namespace pimu {

std::unique_ptr<Backend> MakeHeadlessBackend(std::filesystem::path audioFile);

}  // namespace pimu
