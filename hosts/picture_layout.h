#pragma once
// Where the 640 x 480 picture goes in the window: enlarged by a whole factor, centred, with black
// bars around it, so every screen pixel becomes the same square of window pixels.
namespace pimu {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The picture the window shows: graphics pages fill it, the 640 x 400 text page sits in the
// middle of it (see ComposeFrame).
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

// The largest whole factor by which the picture fits into width x height; at least 1.
int FittingScale(int width, int height);

// The picture enlarged by scale and centred in an output of this size (it may stick out on
// both sides when the output is smaller).
PixelRect PictureRect(int outWidth, int outHeight, int scale);

}  // namespace pimu
