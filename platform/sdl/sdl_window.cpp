/*
 * Shows the game's frame in an SDL window, scaled to fit and placed by PictureRect. The
 * constructor builds window, renderer and texture in that order, since each needs the one before,
 * and any failure throws with SDL's error text. Relayout works out where the picture lies, in
 * output pixels for Present and in window units for the mouse. Present draws with the rectangle
 * last computed, so Relayout has to run after each change of size.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pimu {
namespace {

constexpr const char* kTitle = "Pimu - Vier gewinnt mit dem Affen";
// Room left for the window's title bar and frame when the factor is chosen.
constexpr int kDecorationAllowance = 64;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError() + " (ohne Anzeige: pimu --headless)");
}

int StartScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return FittingScale(usable.w, usable.h - kDecorationAllowance);
}

}  // namespace

DeskWindow::DeskWindow(int scale, bool fullscreen) {
  // A scale of 0 or less asks for the factor that fits the first display.
  if (scale <= 0) scale = StartScale();
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kFrameWidth * scale, kFrameHeight * scale, flags);
  if (!window_) Fail("Fenster");
  SDL_SetWindowMinimumSize(window_, kFrameWidth, kFrameHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) Fail("Darstellung");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kFrameWidth, kFrameHeight);
  if (!texture_) Fail("Bildspeicher");
  Relayout();
}

// Goes in the reverse order of creation: the texture belongs to the renderer, and the renderer to
// the window.
DeskWindow::~DeskWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void DeskWindow::Relayout() {
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  inOutput_ = PictureRect(outW, outH, FittingScale(outW, outH));
  // Mouse events come in window units, which differ from output pixels on dense displays.
  double ratio = winW > 0 && outW > 0 ? static_cast<double>(outW) / winW : 1.0;
  inWindow_ =
      PixelRect{static_cast<int>(inOutput_.x / ratio), static_cast<int>(inOutput_.y / ratio),
                static_cast<int>(inOutput_.w / ratio), static_cast<int>(inOutput_.h / ratio)};
  // At 3 output pixels per frame pixel and a ratio of 2, a frame pixel is 1.5 window units wide.
  unitsPerPixel_ = static_cast<double>(inOutput_.w) / kFrameWidth / ratio;
}

void DeskWindow::Present(const std::vector<std::uint32_t>& frame) {
  // The pitch is in bytes, 4 per ARGB pixel; frame must hold kFrameWidth * kFrameHeight values.
  SDL_UpdateTexture(texture_, nullptr, frame.data(), kFrameWidth * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clearing to black also paints the borders the picture leaves free.
  SDL_RenderClear(renderer_);
  SDL_Rect dest{inOutput_.x, inOutput_.y, inOutput_.w, inOutput_.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void DeskWindow::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Relayout();
}

int DeskWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  // SDL answers a negative index on failure; display 0 is asked instead.
  int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  // SDL gives a rate of 0 when it is unknown, so callers get 60 and can divide by the result.
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

std::uint32_t DeskWindow::Id() const {
  return SDL_GetWindowID(window_);
}

}  // namespace pimu
