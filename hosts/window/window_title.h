#pragma once
// The window's title as every window manager shows it. SDL hands X only WM_NAME, with the
// title's UTF-8 bytes marked as Latin-1, so "Pimu – Vier …" read "Pimu â…" under window
// managers that go by WM_NAME, and those that look for _NET_WM_NAME found none. On X both are
// set here (and the icon names with them); elsewhere SDL's title is right as it is.
struct SDL_Window;

namespace pimu {

void SetWindowTitle(SDL_Window* window, const char* utf8);

}  // namespace pimu
