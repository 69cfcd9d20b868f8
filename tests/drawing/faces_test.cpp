/*
 * Checks the eyes, the expressions and the face lines by reading pixels of a headless game's page,
 * with the head at one fixed anchor. The eye, frown and pointer tests work on the fixture's
 * machine, where the head comes first and the eyes are shut before they are opened. The gaze is
 * passed by reference, so a test sees both what was asked for and what was chosen. The tests that
 * compare expressions build a fresh machine for each picture and compare whole pages, so nothing
 * of one face can remain in the next.
 */
#include "drawing/faces.h"

#include <gtest/gtest.h>

#include <functional>

#include "drawing/figure.h"
#include "tests/drawing/drawing_fixture.h"
#include "tests/support/case_names.h"

namespace pimu {
namespace {

using testing::Box;
using testing::CountColour;
using testing::DrawingTest;
using testing::HeadlessGame;
using testing::Pixels;

constexpr int kX = 200, kY = 120;

class FacesTest : public DrawingTest {
 protected:
  void DrawFace() {
    DrawHead(game(), kX, kY);
    DrawMuzzle(game(), kX, kY, 15);
  }
};

TEST_F(FacesTest, ZeroGazeIsDrawnAtRandomAndWrittenBack) {
  DrawHead(game(), kX, kY);
  // The start values lie outside the expected gaze ranges, so the first round replaces all four.
  int lowY = 99, highY = -99, lowX = 99, highX = -99;
  for (int i = 0; i < 400; ++i) {
    DrawEyesShut(game(), kX, kY);
    // Set to zero anew in each round, because a gaze written back by the round before would be
    // kept. The 400 rounds have to hit both ends of both ranges, which hold 18 values for x and 17
    // for y.
    i16 gazeX = 0, gazeY = 0;
    DrawEyesOpen(game(), kX, kY, gazeX, gazeY);
    lowY = std::min<int>(lowY, gazeY);
    highY = std::max<int>(highY, gazeY);
    lowX = std::min<int>(lowX, gazeX);
    highX = std::max<int>(highX, gazeX);
  }
  EXPECT_EQ(lowY, -10);
  EXPECT_EQ(highY, 6);
  EXPECT_EQ(lowX, -8);
  EXPECT_EQ(highX, 9);
}

TEST_F(FacesTest, AGivenGazeIsKept) {
  DrawHead(game(), kX, kY);
  DrawEyesShut(game(), kX, kY);
  // A single zero does not ask for a random gaze: (3, 0) has to come back unchanged.
  i16 gazeX = 3, gazeY = 0;
  DrawEyesOpen(game(), kX, kY, gazeX, gazeY);
  EXPECT_EQ(gazeX, 3);
  EXPECT_EQ(gazeY, 0);
}

struct Gaze {
  int dx, dy;
};

class GazeTest : public DrawingTest, public ::testing::WithParamInterface<Gaze> {};

TEST_P(GazeTest, IrisesAndPupilsSitWhereTheGazePutsThem) {
  const Gaze g = GetParam();
  DrawHead(game(), kX, kY);
  DrawEyesShut(game(), kX, kY);
  i16 gazeX = static_cast<i16>(g.dx), gazeY = static_cast<i16>(g.dy);
  DrawEyesOpen(game(), kX, kY, gazeX, gazeY);
  // Positive dx moves the irises towards each other.
  const int leftX = kX - 30 + g.dx, rightX = kX + 30 - g.dx;
  // For the gaze (9, 6) the pupils are read at x 179 and 221 and y 124, and the irises 12 rows
  // higher, at 112.
  const int pupilY = kY + g.dy - 2;
  EXPECT_EQ(screen().ReadPixel(leftX, pupilY), 8);
  EXPECT_EQ(screen().ReadPixel(rightX, pupilY), 8);
  EXPECT_EQ(screen().ReadPixel(leftX, pupilY - 12), 11);
  EXPECT_EQ(screen().ReadPixel(rightX, pupilY - 12), 11);
}

// The corners are the ends of the random ranges. The middle case is (0, 1), since (0, 0) would be
// replaced by a random gaze.
INSTANTIATE_TEST_SUITE_P(Extremes, GazeTest,
                         ::testing::Values(Gaze{9, 6}, Gaze{-8, -10}, Gaze{0, 1}, Gaze{9, -10},
                                           Gaze{-8, 6}),
                         [](const auto& info) {
                           // Test names may not contain a minus sign, so the numbers are turned
                           // into words.
                           return "Gaze" + testing::NumberName(info.param.dx) + "And" +
                                  testing::NumberName(info.param.dy);
                         });

TEST_F(FacesTest, ShutEyesCoverEveryPupilPosition) {
  DrawHead(game(), kX, kY);
  const Box eyes{kX - 75, kY - 60, kX + 75, kY + 20};
  for (Gaze g : {Gaze{9, 6}, Gaze{-8, -10}, Gaze{9, -10}, Gaze{-8, 6}}) {
    // Covers what was open before: in the first round the eyes as DrawHead leaves them, later the
    // gaze of the previous round.
    DrawEyesShut(game(), kX, kY);
    EXPECT_EQ(CountColour(screen(), eyes, 11), 0);
    EXPECT_EQ(CountColour(screen(), eyes, 15), 0);
    i16 gazeX = static_cast<i16>(g.dx), gazeY = static_cast<i16>(g.dy);
    DrawEyesOpen(game(), kX, kY, gazeX, gazeY);
    // Shows that the eyes really opened, so that the next round has something to cover.
    EXPECT_GT(CountColour(screen(), eyes, 11), 0);
  }
}

// A face drawn on a fresh machine with a fixed seed.
std::vector<int> FaceOf(int expression, bool withLines) {
  // The same seed for each face, so two pages differ through the expression and not through
  // chance.
  HeadlessGame h(testing::Seeded(7));
  h.machine.SetScreenMode(12);
  DrawHead(h.game, kX, kY);
  DrawMuzzle(h.game, kX, kY, 15);
  DrawExpression(h.game, kX, kY, 15, expression);
  if (withLines) DrawFaceLines(h.game, kX, kY, expression);
  return Pixels(h.machine.screen());
}

TEST(Expressions, SixDifferentFacesAndEveryOtherNumberIsTheSmile) {
  std::vector<std::vector<int>> faces;
  for (int e = 0; e <= 5; ++e) faces.push_back(FaceOf(e, true));
  for (int a = 0; a <= 5; ++a) {
    for (int b = a + 1; b <= 5; ++b) EXPECT_NE(faces[a], faces[b]) << a << " and " << b;
  }
  for (int outside : {6, 9, -1}) {
    EXPECT_EQ(FaceOf(outside, false), FaceOf(5, false)) << outside;
    EXPECT_EQ(FaceOf(outside, true), FaceOf(5, true)) << outside;
  }
}

TEST(Expressions, FaceLinesOfUnknownFacesAreTheLastRow) {
  auto linesOf = [](int e) {
    HeadlessGame h;
    h.machine.SetScreenMode(12);
    DrawFaceLines(h.game, kX, kY, e);
    return Pixels(h.machine.screen());
  };
  const std::vector<int> others = linesOf(0);
  for (int e : {4, 5, 6, -3}) EXPECT_EQ(linesOf(e), others) << e;
  // Expressions 2 and 3 share their lines, as do 0, 4 and 5, so what tells these faces apart in
  // the test above has to come from DrawExpression.
  EXPECT_EQ(linesOf(2), linesOf(3));
  EXPECT_NE(linesOf(1), others);
  EXPECT_NE(linesOf(2), others);
}

TEST_F(FacesTest, TheFrownIsDarkForTheSadFaceAndWipedByTheSmile) {
  DrawFace();
  // A point of the left brow arc (centre x - 29, y - 12, radius 40, start angle 0.2).
  const Box brow{kX - 15, kY - 45, kX + 15, kY - 15};
  // The head and muzzle may already have dark pixels in this box, so the smile has to bring the
  // count back to this number, not to zero.
  const int before = CountColour(screen(), brow, 8);
  DrawExpression(game(), kX, kY, 15, 1);
  EXPECT_GT(CountColour(screen(), brow, 8), before);
  DrawExpression(game(), kX, kY, 15, 5);
  EXPECT_EQ(CountColour(screen(), brow, 8), before);
}

// Each face routine hides the pointer and shows it again, once each.
struct FaceRoutine {
  const char* name;
  std::function<void(Game&)> run;
};

class PointerPairs : public DrawingTest, public ::testing::WithParamInterface<FaceRoutine> {};

TEST_P(PointerPairs, LeaveThePointerAsTheyFoundIt) {
  DrawHead(game(), kX, kY);
  // Blink is handed no coordinates, so the anchor is put into the game for it.
  game().FigureX = kX;
  game().FigureY = kY;
  GetParam().run(game());
  EXPECT_TRUE(FeedOf(h.machine).MousePointerVisible());
  EXPECT_EQ(game().MouseShown, 1);
  // Hidden once by the caller: still hidden afterwards, so no extra show slipped in.
  HideMouse(game());
  GetParam().run(game());
  EXPECT_FALSE(FeedOf(h.machine).MousePointerVisible());
  // One show is enough to bring the pointer back, so the routine has left no extra hide behind
  // either.
  ShowMouse(game());
  EXPECT_TRUE(FeedOf(h.machine).MousePointerVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Routines, PointerPairs,
    ::testing::Values(FaceRoutine{"EyesShut", [](Game& g) { DrawEyesShut(g, kX, kY); }},
                      FaceRoutine{"EyesOpen",
                                  [](Game& g) {
                                    i16 a = 0, b = 0;
                                    DrawEyesShut(g, kX, kY);
                                    DrawEyesOpen(g, kX, kY, a, b);
                                  }},
                      FaceRoutine{"Expression", [](Game& g) { DrawExpression(g, kX, kY, 15, 2); }},
                      FaceRoutine{"Blink", [](Game& g) { Blink(g); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pimu
