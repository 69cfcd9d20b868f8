/*
 * Opens the window, fits the picture into it and draws frames straight into its surface. Relayout
 * works out where the picture lies, once in surface pixels for drawing and once in window units
 * for the mouse; Present and Draw rely on that fit, so it must be renewed after a change of size
 * before the next frame. Present draws each part, notes the pixels it touched and hands them to
 * the window system together at the end.
 */
#include "hosts/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "hosts/frame_update.h"
#include "hosts/window/window_icon.h"
#include "hosts/window/window_title.h"

namespace pimu {
namespace {

constexpr const char* kTitle = "Pimu \u2013 Vier in einer Reihe";
// Room left for the window's title bar and frame when the factor is chosen.
constexpr int kDecorationAllowance = 64;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError() + " (ohne Anzeige: pimu --headless)");
}

// The largest factor whose window fits the usable area of the desktop (without its panels), if
// the display tells it.
std::optional<int> DisplayScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
  // Only the height gives up room: a usable area of 1920 x 1040 is fitted as 1920 x 976.
  return FittingScale(usable.w, usable.h - kDecorationAllowance);
}

// The factor asked for (0: the largest), held to what the display can show whole.
int StartScale(int asked) {
  // When the display tells its size and 3 fits, 0 gives 3, 2 stays 2 and 5 becomes 3. When it does
  // not, 0 gives 1 and any other positive factor is taken as asked.
  std::optional<int> fits = DisplayScale();
  if (asked <= 0) return fits.value_or(1);
  if (fits && asked > *fits) {
    std::cerr << "pimu: --scale " << asked << " passt nicht auf die Anzeige, nehme " << *fits
              << '\n';
    return *fits;
  }
  return asked;
}

}  // namespace

DeskWindow::DeskWindow(int scale, bool fullscreen) {
  scale = StartScale(scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kFrameWidth * scale, kFrameHeight * scale, flags);
  if (!window_) Fail("Fenster");
  SetWindowTitle(window_, kTitle);
  SetPimuWindowIcon(window_);
  SDL_SetWindowMinimumSize(window_, kFrameWidth, kFrameHeight);
  if (!Surface()) Fail("Bildspeicher");
  Relayout();
}

DeskWindow::~DeskWindow() {
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Surface* DeskWindow::Surface() {
  return SDL_GetWindowSurface(window_);
}

void DeskWindow::Relayout() {
  int outW = 0, outH = 0, winW = 0, winH = 0;
  if (SDL_Surface* surface = Surface()) {
    outW = surface->w;
    outH = surface->h;
  }
  SDL_GetWindowSize(window_, &winW, &winH);
  const PictureFit fit = FitPicture(outW, outH);
  inOutput_ = fit.rect;
  wholeFactor_ = fit.wholeFactor;
  // Mouse events come in window units, which differ from output pixels on dense displays.
  double ratio = winW > 0 && outW > 0 ? static_cast<double>(outW) / winW : 1.0;
  inWindow_ =
      PixelRect{static_cast<int>(inOutput_.x / ratio), static_cast<int>(inOutput_.y / ratio),
                static_cast<int>(inOutput_.w / ratio), static_cast<int>(inOutput_.h / ratio)};
  unitsPerPixel_ = static_cast<double>(inOutput_.w) / kFrameWidth / ratio;
}

void DeskWindow::Present(const std::vector<std::uint32_t>& frame,
                         std::span<const PixelRect> changed) {
  SDL_Surface* surface = Surface();
  if (!surface) return;
  const SDL_PixelFormat& format = *surface->format;
  // Most displays keep 0xRRGGBB words, as the frame does; others get the parts converted.
  bool sameWords = format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 &&
                   format.Gmask == 0x00FF00 && format.Bmask == 0x0000FF;
  const bool whole = changed.empty();
  // The picture covers only its own rectangle, so a whole draw blackens the borders first. A
  // partial draw leaves them as they are.
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(&format, 0, 0, 0));
  const PixelRect all{0, 0, kFrameWidth, kFrameHeight};
  const std::span<const PixelRect> parts = whole ? std::span<const PixelRect>(&all, 1) : changed;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  written_.clear();
  for (const PixelRect& part : parts) {
    PixelRect written;
    if (sameWords) {
      written = Draw(frame, part,
                     {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                      surface->pitch / 4});
    } else {
      // The scratch buffer has the surface's size and coordinates, so Draw works the same for
      // both. Only the rectangle just written is converted, since the rest may hold pixels of
      // earlier parts. Rows in scratch are w * 4 bytes apart, those of the surface pitch bytes.
      scratch_.resize(static_cast<std::size_t>(surface->w) * surface->h);
      written = Draw(frame, part, {scratch_.data(), surface->w, surface->h, surface->w});
      if (written.w > 0) {
        const std::uint32_t* from = scratch_.data() + written.y * surface->w + written.x;
        auto* to = static_cast<std::uint8_t*>(surface->pixels) + written.y * surface->pitch +
                   written.x * format.BytesPerPixel;
        SDL_ConvertPixels(written.w, written.h, SDL_PIXELFORMAT_RGB888, from, surface->w * 4,
                          format.format, to, surface->pitch);
      }
    }
    if (written.w > 0) written_.push_back(SDL_Rect{written.x, written.y, written.w, written.h});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The whole window is handed over so that the black borders arrive too; with parts that touched
  // no pixel, nothing is sent.
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!written_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, written_.data(), static_cast<int>(written_.size()));
  }
}

PixelRect DeskWindow::Draw(const std::vector<std::uint32_t>& frame, PixelRect part,
                           PixelTarget target) const {
  if (wholeFactor_ > 0) return EnlargeInto(frame, part, inOutput_, wholeFactor_, target);
  return ScaleInto(frame, part, inOutput_, target);
}

void DeskWindow::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Fitted here at once, so that a caller can read PictureInWindow right after the switch.
  Relayout();
}

void DeskWindow::Hide() {
  SDL_HideWindow(window_);
}

int DeskWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  // SDL answers a negative index when it cannot tell the display; the first one is asked then.
  int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

std::uint32_t DeskWindow::Id() const {
  return SDL_GetWindowID(window_);
}

}  // namespace pimu
