#pragma once
// The game's window: the frame filling the largest 4:3 area (by a whole factor where one fills
// it, crisply scaled where none does), centred on black, resizable, with full screen on demand. The
// frame is drawn straight into the window's pixels, and only where it changed: a blink costs a few
// thousand pixels, not a whole window. Only this file and the other sdl_*.cpp files talk to SDL.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hosts/frame_update.h"
#include "hosts/picture_layout.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace pimu {

class DeskWindow {
 public:
  // scale 0 picks the largest factor that fits the usable desktop; a larger one is lowered to
  // it (said on standard error). Throws std::runtime_error when no window can be opened.
  DeskWindow(int scale, bool fullscreen);
  ~DeskWindow();
  DeskWindow(const DeskWindow&) = delete;
  DeskWindow& operator=(const DeskWindow&) = delete;

  // Shows a frame of kFrameWidth x kFrameHeight pixels (0xRRGGBB). Only the changed parts (in
  // frame pixels) are drawn and handed to the window system, all in one call; without any, the
  // whole window is.
  void Present(const std::vector<std::uint32_t>& frame, std::span<const PixelRect> changed = {});
  void ToggleFullScreen();
  // Takes the window off the screen (the program is ending).
  void Hide();
  // The window's size changed: fits the picture again.
  void Relayout();

  // The picture in window units (what mouse events report), and window units per screen pixel.
  PixelRect PictureInWindow() const { return inWindow_; }
  double UnitsPerPixel() const { return unitsPerPixel_; }
  // Display refreshes per second (60 when the display does not say).
  int RefreshRate() const;
  std::uint32_t Id() const;
  SDL_Window* Handle() const { return window_; }

 private:
  // The window's pixels, asked for again each time (a new size makes a new surface).
  SDL_Surface* Surface();
  // The part of the frame into the window's pixels, by the factor or the fraction of the fit.
  PixelRect Draw(const std::vector<std::uint32_t>& frame, PixelRect part, PixelTarget target) const;

  SDL_Window* window_ = nullptr;
  std::vector<std::uint32_t> scratch_;  // for windows whose pixels are not 0xRRGGBB words
  std::vector<SDL_Rect> written_;       // the window pixels of each part drawn
  PixelRect inOutput_;
  int wholeFactor_ = 1;  // 0: scaled by a fraction
  PixelRect inWindow_;
  double unitsPerPixel_ = 1;
};

}  // namespace pimu
