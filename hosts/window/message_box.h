#pragma once
// The window system's message box for an error, seen even when the window is behind others.
#include <SDL.h>

#include <string>

#include "hosts/window/end_signals.h"

namespace pimu {

// Whether the locale the environment names (LC_ALL, else LC_CTYPE, else LANG) writes UTF-8.
bool LocaleIsUtf8(const std::string& lcAll, const std::string& lcCtype, const std::string& lang);

// Shows text (UTF-8) in a message box over window; returns when it is dismissed, or at once
// when one of the end signals has come or comes while it is up.
void ShowErrorBox(SDL_Window* window, const std::string& text, EndSignals& signals);

}  // namespace pimu
