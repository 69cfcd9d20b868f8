// The two stacks of discs on the table and the monkey's throw towards the board.
#include <array>

#include "drawing/board_drawing.h"
#include "input/delay.h"
#include "music/background_tune.h"

namespace pimu {
namespace {

constexpr double kAspect = 0.4;

struct StackLook {
  int baseX, baseY;
  int radius;
  int height;  // pixels a disc
  int innerRadius;
  int edge;            // rim colour above the dark bottom line
  int face;            // top face colour
  int ring;            // inner ring colour
  int placeX, placeY;  // top left of the saved pictures of the place
  ImageBlock SceneImages::*background;
};

constexpr StackLook kMonkeyStack{
    220, 412, 19, 3, 12, 6, 12, 6, 200, 347, &SceneImages::MonkeyStackBackground};
constexpr StackLook kChildStack{
    590, 465, 20, 4, 13, 1, 11, 1, 570, 379, &SceneImages::ChildStackBackground};

void DrawEllipse(Screen& s, int x, int y, int radius, int colour) {
  s.DrawCircle(x, y, radius, colour, std::nullopt, std::nullopt, kAspect);
}

// The rim of a disc whose top face lies at y: lower half ellipses (from 3.0 round to 0.1), the
// last one dark.
void DrawRim(Screen& s, int x, int y, int radius, int height, int edge) {
  for (int k = 1; k <= height; ++k) {
    s.DrawCircle(x, y + k, radius, k < height ? edge : 8, 3.0, 0.1, kAspect);
  }
}

// The top face of a lying disc.
void DrawTopFace(Screen& s, int x, int y, int radius, int innerRadius, int face, int ring) {
  DrawEllipse(s, x, y, radius, 7);
  s.FloodFill(x, y, face, 7);
  DrawEllipse(s, x, y, radius, 8);
  DrawEllipse(s, x, y, innerRadius, ring);
}

void DrawStack(Game& game, const StackLook& look, int n) {
  Screen& s = game.screen;
  const int bx = look.baseX;
  if (n <= 0) {
    s.PutImage(look.placeX, look.placeY, game.scene.*look.background, PutAction::Pset);
  } else {
    for (int j = 1; j < n; ++j) {
      DrawRim(s, bx, look.baseY - look.height * (j + 1), look.radius, look.height, look.edge);
      TopUpMusic(game, 3);
    }
    const int top = look.baseY - look.height * (n + 1);
    // Wipe what a higher stack left on the table above the new top: six upper half ellipses in
    // the table's colour.
    for (int y = top - 6; y <= top - 1; ++y) {
      s.DrawCircle(bx, y, look.radius, 3, 0.1, 3.0, kAspect);
    }
    DrawRim(s, bx, top, look.radius, look.height, look.edge);
    DrawTopFace(s, bx, top, look.radius, look.innerRadius, look.face, look.ring);
  }
  TopUpMusic(game, 3);
}

// One frame of the flying disc: seen from above (flat) or edge on.
struct ThrowFrame {
  int x0, xPerColumn;
  int y;
  bool flat;
  int delay;
};

constexpr std::array<ThrowFrame, 9> kThrow{{
    {289, 0, 287, true, 100},
    {298, 0, 245, false, 50},
    {320, 0, 220, true, 60},
    {338, 0, 200, false, 80},
    {370, 0, 180, true, 70},
    {385, 5, 190, false, 60},
    {382, 10, 210, true, 60},
    {352, 20, 225, true, 70},
    {323, 30, 242, true, 70},
}};

// Each frame saves the patch behind the disc and puts it back, so nothing is left afterwards.
void ThrowDisc(Game& game, int column) {
  Screen& s = game.screen;
  ImageBlock& backdrop = game.scene.DiscBackdrop;
  for (const ThrowFrame& f : kThrow) {
    const int x = f.x0 + f.xPerColumn * column;
    const int y = f.y;
    if (f.flat) {
      backdrop = s.SaveImage(x - 18, y - 18, x + 18, y + 18);
      s.DrawCircle(x, y, 17, 7);
      s.FloodFill(x, y, 12, 7);
      s.DrawCircle(x, y, 11, 6);
      Delay(game, f.delay);
      s.PutImage(x - 18, y - 18, backdrop, PutAction::Pset);
    } else {
      backdrop = s.SaveImage(x - 20, y - 12, x + 20, y + 12);
      DrawRim(s, x, y, 19, 3, 6);
      DrawTopFace(s, x, y, 19, 11, 12, 6);
      Delay(game, f.delay);
      s.PutImage(x - 20, y - 12, backdrop, PutAction::Pset);
    }
  }
}

}  // namespace

void DrawDiscStacks(Game& game, StackStep step, int n) {
  switch (step) {
    case StackStep::BothFull:
      game.screen.PutImage(200, 347, game.scene.MonkeyStackImage, PutAction::Pset);
      game.screen.PutImage(570, 379, game.scene.ChildStackImage, PutAction::Pset);
      break;
    case StackStep::Monkey:
      DrawStack(game, kMonkeyStack, n);
      break;
    case StackStep::Child:
      DrawStack(game, kChildStack, n);
      break;
    case StackStep::Throw:
      ThrowDisc(game, n);
      break;
    default:
      break;
  }
}

}  // namespace pimu
