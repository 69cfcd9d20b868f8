/*
 * Sets the title through SDL first and then, on an X11 window, writes the window and icon names
 * over it, each once as compound text and once as UTF-8. SDL's call has to come first, since it
 * writes WM_NAME itself and would undo the better one. When the X library or one of its functions
 * can't be had, SDL's title simply stays.
 */
#include "hosts/window/window_title.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "hosts/window/compound_text.h"

namespace pimu {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// SDL has the X library loaded already; its functions are taken from there, so the game needs
// no library of its own for this.
constexpr const char* kXLibrary = "libX11.so.6";

struct XNames {
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XChangeProperty) changeProperty = nullptr;
  decltype(&XFlush) flush = nullptr;
};

// True only when all three were found; SetXTitle calls none of them otherwise.
bool Load(void* library, XNames& x) {
  x.internAtom = reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(library, "XInternAtom"));
  x.changeProperty =
      reinterpret_cast<decltype(&XChangeProperty)>(SDL_LoadFunction(library, "XChangeProperty"));
  x.flush = reinterpret_cast<decltype(&XFlush)>(SDL_LoadFunction(library, "XFlush"));
  return x.internAtom && x.changeProperty && x.flush;
}

void SetText(const XNames& x, Display* display, ::Window window, const char* property,
             const char* type, const std::string& text) {
  // Format 8 makes the length a count of bytes, without the terminating NUL. False lets X create
  // an atom it doesn't know yet.
  x.changeProperty(display, window, x.internAtom(display, property, False),
                   x.internAtom(display, type, False), 8, PropModeReplace,
                   reinterpret_cast<const unsigned char*>(text.data()),
                   static_cast<int>(text.size()));
}

void SetXTitle(Display* display, ::Window window, const char* utf8) {
  void* library = SDL_LoadObject(kXLibrary);
  if (!library) return;
  XNames x;
  if (Load(library, x)) {
    const std::string compound = CompoundText(utf8);
    SetText(x, display, window, "WM_NAME", "COMPOUND_TEXT", compound);
    SetText(x, display, window, "WM_ICON_NAME", "COMPOUND_TEXT", compound);
    SetText(x, display, window, "_NET_WM_NAME", "UTF8_STRING", utf8);
    SetText(x, display, window, "_NET_WM_ICON_NAME", "UTF8_STRING", utf8);
    // Xlib gathers requests in a buffer; the flush sends them now instead of at some later call.
    x.flush(display);
  }
  // Needed after a failed Load too. The pointers in x are not to be used past this point.
  SDL_UnloadObject(library);
}
#endif

}  // namespace

void SetWindowTitle(SDL_Window* window, const char* utf8) {
  SDL_SetWindowTitle(window, utf8);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL fills the structure in only when the caller has stated its version.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    SetXTitle(info.info.x11.display, info.info.x11.window, utf8);
  }
#endif
}

}  // namespace pimu
