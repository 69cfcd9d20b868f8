/*
 * Draws the icon from arcs, fills and two crossing lines at fixed places, and erases it by
 * printing over it. Erasing puts the text cursor back but leaves the text colour at 1, so callers
 * set their own afterwards.
 */
#include "input/muted_icon.h"

#include <string>

#include "pc/pc_codes.h"

namespace pimu {
namespace {

const std::string kRuleLine(6, kLineChar);

}  // namespace

void DrawMutedIcon(Screen& s) {
  s.DrawCircle(615, -15, 50, 8, 4.3, 5.1, 0.7);
  s.DrawCircle(615, 23, 20, 8, 0.5, 2.5, 0.4);
  // The arcs in colour 8 must stand before this fill, which they bound.
  s.FloodFill(615, 18, 12, 8);
  s.DrawCircle(615, 15, 15, 4, 3.4, 6, 0.6);
  s.DrawCircle(615, 17, 15, 4, 3.4, 6, 0.1);
  s.FloodFill(615, 20, 12, 4);
  s.DrawLine(597, 7, 631, 29, 14);
  s.DrawLine(597, 29, 631, 7, 14);
}

void EraseMutedIcon(Screen& s) {
  s.SetTextColor(1);
  int row = s.TextCursorRow(), column = s.TextCursorColumn();
  for (int r = 1; r <= 3; ++r) {
    s.MoveTextCursor(r, 75);
    s.PrintText(kRuleLine, false);
  }
  s.MoveTextCursor(row, column);
}

}  // namespace pimu
