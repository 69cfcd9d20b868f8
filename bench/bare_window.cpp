// The smallest SDL2 window program, as a yardstick for the game's window: it opens a window of
// the same size, draws one grey picture into the window's pixels the way the game does (no GL),
// and then only waits for events. "--once" ends it right after the first picture; "--scale N"
// sets the size factor.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

// Not black, so that its first picture can be told from an empty window.
constexpr Uint8 kGrey = 0x55;

int main(int argc, char** argv) {
  int scale = 1;
  bool once = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--once") == 0) once = true;
    if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) scale = std::atoi(argv[++i]);
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640 * scale, 480 * scale, SDL_WINDOW_RESIZABLE);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kGrey, kGrey, kGrey));
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (!once && SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      surface = SDL_GetWindowSurface(window);
      if (!surface) break;
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kGrey, kGrey, kGrey));
      SDL_UpdateWindowSurface(window);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
