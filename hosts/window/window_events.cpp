#include "hosts/window/window_events.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace pimu {

WindowEvents::WindowEvents(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

void WindowEvents::Wait(int ms) {
  if (fd_ < 0) {
    // The event stays queued for the pump that follows.
    news_ = SDL_WaitEventTimeout(nullptr, ms) != 0;
    return;
  }
  pollfd watch{fd_, POLLIN, 0};
  // An interrupted wait (a signal) counts as news: SDL turns some signals into a quit event.
  news_ = poll(&watch, 1, ms) != 0;
}

bool WindowEvents::PumpDue(std::int64_t wall) const {
  return fd_ < 0 || touched_ || news_ || wall - lastPump_ >= kHousekeeping;
}

void WindowEvents::Pumped(std::int64_t wall) {
  touched_ = news_ = false;
  lastPump_ = wall;
}

}  // namespace pimu
