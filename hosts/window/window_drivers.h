#pragma once
// Which of SDL's video drivers can show a window here, and what is said when none can.
#include <string>

namespace pimu {

// What the environment says about the displays (empty: not set).
struct DisplayFacts {
  std::string namedDriver;     // SDL_VIDEODRIVER: the user's own choice
  std::string x11Display;      // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
};

// The drivers to try, in their order, for SDL's driver hint: those of the displays that are
// named, so that no driver is asked about a display that is not there (Wayland's would complain
// on the terminal). Empty when no display is named.
std::string WindowDriversFor(const DisplayFacts& facts);

// The message when no window could be opened, German throughout: why, and the command that plays
// without one (headlessCommand). SDL's own words (sdlError) are added only when the user named a
// driver, whose trouble they explain.
std::string NoWindowMessage(const DisplayFacts& facts, const std::string& headlessCommand,
                            const std::string& sdlError);

}  // namespace pimu
