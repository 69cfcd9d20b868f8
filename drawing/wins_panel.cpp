// The wins panel: two two-digit counts in segment digits under "Pimu" and "Gast".
#include "drawing/wins_panel.h"

#include <array>

namespace pimu {
namespace {

// A segment's outline corners and fill seed, relative to the cell's left (x1) or right (x2) edge.
struct Segment {
  bool fromRight1;
  int dx1, y1;
  bool fromRight2;
  int dx2, y2;
  bool seedFromRight;
  int seedDx, seedY;
  const char* digits;  // the digits that light it
};

// In drawing order: top, middle, bottom, upper left, lower left, upper right, lower right. The 6
// has no top bar, the 9 no bottom bar.
constexpr std::array<Segment, 7> kSegments{{
    {false, 5, 403, true, -5, 406, false, 6, 404, "0235789"},
    {false, 8, 418, true, -8, 421, false, 9, 419, "2345689"},
    {false, 5, 434, true, -8, 437, false, 6, 435, "023568"},
    {false, 3, 408, false, 6, 419, false, 4, 409, "045689"},
    {false, 3, 422, false, 6, 432, false, 4, 423, "0268"},
    {true, -6, 408, true, -3, 419, true, -5, 409, "01234789"},
    {true, -6, 422, true, -3, 435, true, -5, 423, "013456789"},
}};

bool Lights(const Segment& segment, int digit) {
  for (const char* d = segment.digits; *d; ++d) {
    if (*d - '0' == digit) return true;
  }
  return false;
}

// Digit cell a: 0 and 1 the monkey's tens and units, 3 and 4 the child's.
void DrawDigit(Screen& s, int a, int digit) {
  const int shift = a > 2 ? 9 : 0;
  const int x1 = 26 * a + 40 - shift;
  const int x2 = 26 * a + 64 - shift;
  s.DrawLine(x1, 400, x2, 440, 15, LineForm::FilledBox);
  for (const Segment& seg : kSegments) {
    if (!Lights(seg, digit)) continue;
    s.DrawLine((seg.fromRight1 ? x2 : x1) + seg.dx1, seg.y1, (seg.fromRight2 ? x2 : x1) + seg.dx2,
               seg.y2, 8, LineForm::Box);
    s.FloodFill((seg.seedFromRight ? x2 : x1) + seg.seedDx, seg.seedY, 12, 8);
  }
}

void DrawPanel(Screen& s) {
  s.DrawLine(35, 395, 164, 445, 15, LineForm::Box);
  s.DrawLine(36, 396, 163, 444, 7, LineForm::FilledBox);
  s.DrawLine(42, 447, 157, 451, 5, LineForm::FilledBox);
  s.DrawLine(42, 447, 157, 451, 15, LineForm::Box);
  s.SetTextColor(12);
  s.MoveTextCursor(25, 7);
  s.PrintText("Pimu", true);
  s.SetTextColor(11);
  s.MoveTextCursor(25, 16);
  s.PrintText("Gast", true);
}

}  // namespace

void ShowScore(Game& game, i16& monkeyWins, i16& childWins) {
  Screen& s = game.screen;
  // The panel itself is drawn only at 0 : 0, when a series begins.
  if (monkeyWins == 0 && childWins == 0) DrawPanel(s);
  if (monkeyWins > 99) monkeyWins = 99;
  if (childWins > 99) childWins = 99;
  DrawDigit(s, 0, monkeyWins / 10);
  DrawDigit(s, 1, monkeyWins - 10 * (monkeyWins / 10));
  DrawDigit(s, 3, childWins / 10);
  DrawDigit(s, 4, childWins - 10 * (childWins / 10));
  game.machine.TraceEvent("score", {monkeyWins, childWins});
}

}  // namespace pimu
