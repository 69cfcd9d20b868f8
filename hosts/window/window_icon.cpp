#include "hosts/window/window_icon.h"

#include <SDL.h>

#include <cstdint>

#ifdef PIMU_WINDOW_ICON
// Written at build time by tools/icon from the title page's drawing of the face.
#include "window_icon.inc"
#endif

namespace pimu {

void SetPimuWindowIcon(SDL_Window* window) {
#ifdef PIMU_WINDOW_ICON
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(kWindowIconPixels), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;  // a window without its icon still plays
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#else
  (void)window;
#endif
}

}  // namespace pimu
