#pragma once
// Turns the hand's mouse over the window into moves of the game's pointer, the way a mouse driver
// counts motion: only motion over the picture counts, one screen pixel for every scale window
// units (fractions carried over), and the driver clamps the result to its range.
//
// The pointer never jumps: when the system pointer comes back over the picture, wherever that is,
// the game's pointer stays put and moves on from there. The backend then places the hidden system
// pointer onto the game's one, so that both leave the picture together.
#include "hosts/picture_layout.h"

namespace pimu {

struct PointerStep {
  int dx = 0, dy = 0;    // screen pixels the game's pointer moves
  bool inside = false;   // the system pointer is over the picture
  bool entered = false;  // it has just come over the picture
};

class PointerMotion {
 public:
  // The picture lies at rect in window units; one screen pixel is unitsPerPixel units.
  void SetPicture(PixelRect rect, double unitsPerPixel);
  // The system pointer is at (x, y) in window units.
  PointerStep MovedTo(int x, int y);
  // The system pointer left the window.
  void Left();
  // The system pointer was placed at (x, y) by the program: no motion of the hand.
  void PlacedAt(int x, int y);
  // The window point over the middle of a screen pixel.
  void WindowPointOf(int px, int py, int& x, int& y) const;
  bool Inside() const { return inside_; }

 private:
  PixelRect rect_{0, 0, kFrameWidth, kFrameHeight};
  double unitsPerPixel_ = 1;
  bool inside_ = false;
  int lastX_ = 0, lastY_ = 0;
  double carryX_ = 0, carryY_ = 0;
};

}  // namespace pimu
