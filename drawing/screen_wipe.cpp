#include "drawing/screen_wipe.h"

#include "music/background_tune.h"

namespace pimu {

void ScreenWipe(Game& game) {
  Screen& s = game.screen;
  // Every second ring from the edge in to the centre, then the rings between from the centre out.
  auto ring = [&](int i) {
    int top = RoundEven(2.0 * i / 3.0);
    int bottom = RoundEven(480 - 2.0 * i / 3.0);
    s.DrawLine(i, top, 640 - i, bottom, 0, LineForm::Box);
    TopUpMusic(game, 2);
  };
  for (int i = 0; i <= 320; i += 2) ring(i);
  for (int i = 319; i >= 1; i -= 2) ring(i);
}

}  // namespace pimu
