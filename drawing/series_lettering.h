#pragma once
// The series word "Zolpe" on the title page: five block letters standing side by side on an arc
// along the lower edge of the red band, each leaning with the arc, filled light red in one go.
#include <array>
#include <vector>

#include "game_record/game.h"

namespace pimu {

struct LetterPoint {
  int x = 0;
  int y = 0;
};

// An ellipse of the lettering (the round letter), in screen pixels.
struct LetterEllipse {
  LetterPoint centre;
  double radius = 0;
  double aspect = 1;
};

// A short line in the background colour that joins the insides of two touching letters.
struct LetterOpening {
  LetterPoint from;
  LetterPoint to;
};

// Everything the word is drawn from, in screen pixels.
struct SeriesLettering {
  std::vector<std::vector<LetterPoint>> outlines;  // closed polygons, holes included
  std::vector<LetterEllipse> ellipses;
  std::vector<LetterOpening> openings;        // horizontal, so the fill can pass them
  LetterPoint fillPoint;                      // inside the first letter
  std::array<LetterPoint, 5> insideLetters;   // one point in the body of each letter
  std::array<LetterPoint, 3> insideHoles;     // the holes of o, p and e, left unfilled
  std::array<LetterPoint, 3> betweenLetters;  // red band between the letters, left unfilled
};

// The lettering for the title page (the same every time).
SeriesLettering ZolpeLettering();

// Outlines in white, openings, one fill in light red, the outlines again.
void DrawSeriesWord(Game& game);

}  // namespace pimu
