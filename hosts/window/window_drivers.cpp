/*
 * Turns the display variables into SDL's driver list and, when no window opens, into the reason
 * shown to the user.
 */
#include "hosts/window/window_drivers.h"

namespace pimu {

std::string WindowDriversFor(const DisplayFacts& facts) {
  std::string drivers;
  if (!facts.x11Display.empty()) drivers = "x11";
  // Both displays named give "x11,wayland", in the order SDL tries them; Wayland alone gives
  // "wayland" without a comma.
  if (!facts.waylandDisplay.empty()) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

std::string NoWindowMessage(const DisplayFacts& facts, const std::string& headlessCommand,
                            const std::string& sdlError) {
  std::string why;
  if (!facts.namedDriver.empty()) {
    why = "Der Bildtreiber " + facts.namedDriver + " (SDL_VIDEODRIVER) ist nicht nutzbar";
    if (!sdlError.empty()) why += " (" + sdlError + ")";
  } else if (WindowDriversFor(facts).empty()) {
    why = "Keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)";
  } else {
    // With ":0" and "wayland-0" set, this reads "Die Anzeige :0 oder wayland-0" before the ending.
    why = "Die Anzeige";
    if (!facts.x11Display.empty()) why += " " + facts.x11Display;
    if (!facts.waylandDisplay.empty()) {
      why += (facts.x11Display.empty() ? " " : " oder ") + facts.waylandDisplay;
    }
    why += " l\u00e4sst sich nicht \u00f6ffnen";
  }
  return "kein Fenster: " + why + ". Ohne Fenster spielen: " + headlessCommand;
}

}  // namespace pimu
