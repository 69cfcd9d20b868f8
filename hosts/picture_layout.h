#pragma once
// Where the 640 x 480 picture goes in the window or on the page: it fills the largest 4:3 area
// there is, centred, with black bars beside it, by a whole factor where one fills that area
// (every screen pixel the same square of output pixels) and crisply scaled where none does.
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

// Where the picture goes in an output of width x height pixels (the window's or the page's), and
// by which whole factor, 0 when by none: each output pixel then shows the screen pixel under
// its place, with no blur. A whole factor is taken when its picture leaves at most a
// sixteenth of the largest 4:3 area's width unused; a larger one would leave wide black bars
// (a 1000 x 800 window showed 640 x 480), so the picture is scaled to fill the area instead.
// An output smaller than the picture gets the picture shrunk into it.
struct PictureFit {
  PixelRect rect;
  int wholeFactor = 0;
};
PictureFit FitPicture(int outWidth, int outHeight);

// The screen pixel under a point of the output, for a picture placed at rect; a point beside
// the picture is held to its edge.
struct ScreenPoint {
  int x = 0, y = 0;
};
ScreenPoint ScreenPointAt(PixelRect rect, int x, int y);

}  // namespace pimu
