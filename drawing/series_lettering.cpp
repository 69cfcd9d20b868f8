#include "drawing/series_lettering.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "pc/types.h"

namespace pimu {
namespace {

// The letters are laid out flat first: x to the right along the word (0-410), y up from the
// baseline. The baseline is then bent onto an arc around the centre of the big title circle,
// 30 pixels inside its edge, so every letter leans with the edge of the red band.
constexpr double kArcCentreX = 315;
constexpr double kArcCentreY = -100;
constexpr double kBaseline = 470;
constexpr double kWordMiddle = 205;

struct FlatPoint {
  double x;
  double y;
};

LetterPoint Bend(FlatPoint p) {
  double angle = (p.x - kWordMiddle) / kBaseline;
  double r = kBaseline - p.y;
  return {RoundEven(kArcCentreX + r * std::sin(angle)),
          RoundEven(kArcCentreY + r * std::cos(angle))};
}

std::vector<LetterPoint> Polygon(std::initializer_list<FlatPoint> points) {
  std::vector<LetterPoint> out;
  for (FlatPoint p : points) out.push_back(Bend(p));
  return out;
}

// A round letter keeps its shape; it only shrinks with the arc like the letters beside it.
LetterEllipse Ellipse(FlatPoint centre, double radius, double aspect) {
  return {Bend(centre), radius * (kBaseline - centre.y) / kBaseline, aspect};
}

// A level line from a point inside one letter to a point inside the next.
LetterOpening Opening(FlatPoint from, FlatPoint to) {
  LetterPoint a = Bend(from), b = Bend(to);
  int y = RoundEven((a.y + b.y) / 2.0);
  return {{a.x, y}, {b.x, y}};
}

}  // namespace

SeriesLettering ZolpeLettering() {
  SeriesLettering word;
  // Z: top bar, a broad diagonal, bottom bar.
  word.outlines.push_back(Polygon({{0, 84},
                                   {136, 84},
                                   {136, 66},
                                   {54, 20},
                                   {136, 20},
                                   {136, 0},
                                   {0, 0},
                                   {0, 18},
                                   {82, 64},
                                   {0, 64}}));
  // o: a wide ring that sits in the notch of the Z on its bottom bar.
  word.ellipses.push_back(Ellipse({160, 30}, 40, 0.75));
  word.ellipses.push_back(Ellipse({160, 30}, 16, 0.75));
  // l: a tall stem with a cut top and a small foot that reaches under the p.
  word.outlines.push_back(
      Polygon({{196, 0}, {244, 0}, {244, 14}, {228, 14}, {228, 84}, {206, 84}, {196, 76}}));
  // p: stem below the baseline, a bowl with cut corners, and its hole.
  word.outlines.push_back(Polygon(
      {{240, -16}, {270, -16}, {270, 2}, {308, 2}, {329, 18}, {329, 42}, {308, 58}, {240, 58}}));
  word.outlines.push_back(
      Polygon({{270, 18}, {298, 18}, {304, 24}, {304, 36}, {298, 42}, {270, 42}}));
  // e: cut corners, the mouth on the right below the cross bar, and the eye above it.
  word.outlines.push_back(Polygon({{342, 0},
                                   {404, 0},
                                   {404, 16},
                                   {352, 16},
                                   {352, 26},
                                   {410, 26},
                                   {410, 48},
                                   {392, 62},
                                   {342, 62},
                                   {324, 48},
                                   {324, 14}}));
  word.outlines.push_back(Polygon({{352, 38}, {382, 38}, {382, 48}, {352, 48}}));

  // Where neighbours overlap: Z's bottom bar and the o, the o and the l's stem, the l's foot and
  // the p's stem, the p's bowl and the e.
  word.openings.push_back(Opening({126, 12}, {146, 12}));
  word.openings.push_back(Opening({186, 30}, {212, 30}));
  word.openings.push_back(Opening({234, 7}, {256, 7}));
  word.openings.push_back(Opening({316, 30}, {338, 30}));

  word.fillPoint = Bend({68, 75});
  word.insideLetters = {Bend({68, 75}), Bend({184, 30}), Bend({212, 50}), Bend({254, 30}),
                        Bend({338, 30})};
  word.insideHoles = {Bend({160, 30}), Bend({286, 30}), Bend({367, 43})};
  word.betweenLetters = {Bend({166, 75}), Bend({236, 50}), Bend({326, 55})};
  return word;
}

namespace {

// Each edge is drawn from its left (then upper) end, so an edge shared by two outlines gives the
// same pixels both times.
void DrawOutlines(Screen& s, const SeriesLettering& word, int colour) {
  for (const auto& outline : word.outlines) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
      LetterPoint a = outline[i];
      LetterPoint b = outline[(i + 1) % outline.size()];
      if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
      s.DrawLine(a.x, a.y, b.x, b.y, colour);
    }
  }
  for (const LetterEllipse& e : word.ellipses) {
    s.DrawCircle(e.centre.x, e.centre.y, e.radius, colour, std::nullopt, std::nullopt, e.aspect);
  }
}

}  // namespace

void DrawSeriesWord(Game& game) {
  Screen& s = game.screen;
  SeriesLettering word = ZolpeLettering();
  DrawOutlines(s, word, 15);
  for (const LetterOpening& o : word.openings) s.DrawLine(o.from.x, o.from.y, o.to.x, o.to.y, 4);
  s.FloodFill(word.fillPoint.x, word.fillPoint.y, 12, 15);
  DrawOutlines(s, word, 15);
}

}  // namespace pimu
