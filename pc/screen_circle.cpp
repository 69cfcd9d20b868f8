// Circles, arcs and ellipses with the reference machine's rasterisation. Pictures close their
// fill regions with several arcs, so every pixel here has to come out exactly as it did there.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "pc/screen.h"
#include "pc/types.h"

namespace pimu {
namespace {

// A full turn as the reference machine's single-precision number holds it; beyond it an angle
// is refused.
constexpr double kFullTurnLimit = 6.2831855;

// The aspect scaling of one offset: (f * v + 128) div 256, worked on the magnitude so that a
// negative offset mirrors its positive one exactly.
int ScaleOffset(int f, int v) {
  int magnitude = (f * std::abs(v) + 128) / 256;
  return v < 0 ? -magnitude : magnitude;
}

// The place of an angle along the circle, in the same units as the points' positions:
// octant k covers kL to (k + 1)L.
int AnglePosition(double theta, int r, int l) {
  int n = static_cast<int>(4 * theta / std::numbers::pi);
  int q = (n + 1) / 2;
  double s = q % 2 == 0 ? std::fabs(std::sin(theta)) : std::fabs(std::cos(theta));
  return RoundEven(2 * q * l + (n % 2 == 0 ? s : -s) * r);
}

}  // namespace

void Screen::DrawCircle(double cx, double cy, double radius, int colour,
                        std::optional<double> start, std::optional<double> end, double aspect) {
  double startAngle = start.value_or(0.0);
  double endAngle = end.value_or(2 * std::numbers::pi);
  if (std::fabs(startAngle) > kFullTurnLimit || std::fabs(endAngle) > kFullTurnLimit) return;
  if (radius < 0 || aspect < 0) return;

  int x0 = RoundEven(cx);
  int y0 = RoundEven(cy);
  int r = RoundEven(radius);
  int l = RoundEven(r * 0.70710677);
  // An aspect above 1 narrows the figure (x offsets times 1/a), otherwise it flattens it.
  bool scaleX = aspect > 1;
  int f = RoundEven(256 * (scaleX ? 1 / aspect : aspect));
  auto sx = [&](int v) { return scaleX ? ScaleOffset(f, v) : v; };
  auto sy = [&](int v) { return scaleX ? v : ScaleOffset(f, v); };

  double startTheta = std::fabs(startAngle);
  double endTheta = std::fabs(endAngle);
  int startPos = AnglePosition(startTheta, r, l);
  int endPos = AnglePosition(endTheta, r, l);
  // End before start: the arc runs the other way round, through 0.
  bool outside = endTheta < startTheta;
  int low = outside ? endPos : startPos;
  int high = outside ? startPos : endPos;
  bool startPlotted = startAngle >= 0;
  bool endPlotted = endAngle >= 0;
  auto drawn = [&](int pos) {
    if (pos == startPos && startPlotted) return true;
    if (pos == endPos && endPlotted) return true;
    return outside ? (pos < low || pos > high) : (pos > low && pos < high);
  };
  auto plot = [&](int pos, int dx, int dy) {
    if (drawn(pos)) Plot(x0 + dx, y0 + dy, colour);
  };

  int u = 0;
  int v = r;
  int d = 1 - r;
  while (true) {
    int xu = sx(u), xv = sx(v), yu = sy(u), yv = sy(v);
    // Octants 0-7 counter-clockwise from 3 o'clock; screen y grows downwards.
    plot(u, xv, -yu);
    plot(2 * l - u, xu, -yv);
    plot(2 * l + u, -xu, -yv);
    plot(4 * l - u, -xv, -yu);
    plot(4 * l + u, -xv, yu);
    plot(6 * l - u, -xu, yv);
    plot(6 * l + u, xu, yv);
    plot(8 * l - u, xv, yu);
    if (u >= v) break;
    if (d >= 0) {
      d += 2 - 2 * v;
      --v;
    }
    d += 2 * u + 3;
    ++u;
  }

  // A negative angle closes the arc with a radius to its end point, scaled like the arc.
  auto radiusLine = [&](double theta) {
    int dx = sx(RoundEven(r * std::cos(theta)));
    int dy = -sy(RoundEven(r * std::sin(theta)));
    DrawLine(x0, y0, x0 + dx, y0 + dy, colour);
  };
  if (!startPlotted) radiusLine(startTheta);
  if (!endPlotted) radiusLine(endTheta);
}

}  // namespace pimu
