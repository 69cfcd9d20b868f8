#include "drawing/faces.h"

#include <gtest/gtest.h>

#include <functional>

#include "drawing/figure.h"
#include "pc/costs.h"
#include "tests/drawing/drawing_fixture.h"
#include "tests/support/script_events.h"

namespace pimu {
namespace {

using testing::KeyAt;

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
  int lowY = 99, highY = -99, lowX = 99, highX = -99;
  for (int i = 0; i < 400; ++i) {
    DrawEyesShut(game(), kX, kY);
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
  const int pupilY = kY + g.dy - 2;
  EXPECT_EQ(screen().ReadPixel(leftX, pupilY), 8);
  EXPECT_EQ(screen().ReadPixel(rightX, pupilY), 8);
  EXPECT_EQ(screen().ReadPixel(leftX, pupilY - 12), 11);
  EXPECT_EQ(screen().ReadPixel(rightX, pupilY - 12), 11);
}

INSTANTIATE_TEST_SUITE_P(Extremes, GazeTest,
                         ::testing::Values(Gaze{9, 6}, Gaze{-8, -10}, Gaze{0, 1}, Gaze{9, -10},
                                           Gaze{-8, 6}));

TEST_F(FacesTest, ShutEyesCoverEveryPupilPosition) {
  DrawHead(game(), kX, kY);
  const Box eyes{kX - 75, kY - 60, kX + 75, kY + 20};
  for (Gaze g : {Gaze{9, 6}, Gaze{-8, -10}, Gaze{9, -10}, Gaze{-8, 6}}) {
    DrawEyesShut(game(), kX, kY);
    EXPECT_EQ(CountColour(screen(), eyes, 11), 0);
    EXPECT_EQ(CountColour(screen(), eyes, 15), 0);
    i16 gazeX = static_cast<i16>(g.dx), gazeY = static_cast<i16>(g.dy);
    DrawEyesOpen(game(), kX, kY, gazeX, gazeY);
    EXPECT_GT(CountColour(screen(), eyes, 11), 0);
  }
}

// A face drawn on a fresh machine with a fixed seed.
std::vector<int> FaceOf(int expression, bool withLines) {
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
  EXPECT_EQ(linesOf(2), linesOf(3));
  EXPECT_NE(linesOf(1), others);
  EXPECT_NE(linesOf(2), others);
}

TEST_F(FacesTest, TheFrownIsDarkForTheSadFaceAndWipedByTheSmile) {
  DrawFace();
  // A point of the left brow arc (centre x - 29, y - 12, radius 40, start angle 0.2).
  const Box brow{kX - 15, kY - 45, kX + 15, kY - 15};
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
  game().FigureX = kX;
  game().FigureY = kY;
  GetParam().run(game());
  EXPECT_TRUE(h.machine.Feed().MousePointerVisible());
  EXPECT_EQ(game().MouseShown, 1);
  // Hidden once by the caller: still hidden afterwards, so no extra show slipped in.
  HideMouse(game());
  GetParam().run(game());
  EXPECT_FALSE(h.machine.Feed().MousePointerVisible());
  ShowMouse(game());
  EXPECT_TRUE(h.machine.Feed().MousePointerVisible());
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
                      FaceRoutine{"Blink", [](Game& g) { Blink(g); }},
                      FaceRoutine{"Wait",
                                  [](Game& g) {
                                    i16 e = 5;
                                    WaitAfterSpeech(g, kX, kY, 15, e, 3);
                                  }}),
    [](const auto& info) { return info.param.name; });

// --- The wait after speaking ---------------------------------------------------------------------

class WaitTest : public DrawingTest {
 protected:
  explicit WaitTest(MachineOptions o = {}) : DrawingTest(std::move(o)) {
    DrawFace();
    DrawExpression(game(), kX, kY, 15, 5);
    game().scene.BubbleAreaImage = screen().SaveImage(330, 90, 630, 200);
    // Text in the bubble, as a spoken line leaves it.
    screen().MoveTextCursor(8, 45);
    screen().PrintText("HALLO", false);
    game().DelayCount = 1000;
  }
  void DrawFace() {
    DrawHead(game(), kX, kY);
    DrawMuzzle(game(), kX, kY, 15);
  }
  bool BubbleCleared() {
    return screen().SaveImage(330, 90, 630, 200).pixels == game().scene.BubbleAreaImage.pixels;
  }
  // Virtual seconds taken by one wait.
  double Timed(int expression, int mode, std::string* answer = nullptr) {
    i16 e = static_cast<i16>(expression);
    double t0 = h.machine.NowSeconds();
    std::string a = WaitAfterSpeech(game(), kX, kY, 15, e, mode);
    if (answer) *answer = a;
    return h.machine.NowSeconds() - t0;
  }
  // One pass of Delay 8 at the test's DelayCount.
  static double PassSeconds() { return 8.0 * 1000 * ToSeconds(costs::kDelayPass); }
  // Putting the bubble area back costs its pixels.
  static double RestoreSeconds() { return 301.0 * 111 * ToSeconds(costs::kPixel); }
};

TEST_F(WaitTest, AKeyFromTheLineAnswersAtOnceAndClearsTheBubble) {
  game().PendingKey = "J";
  std::string answer;
  double took = Timed(5, 4, &answer);
  EXPECT_EQ(answer, "J");
  EXPECT_EQ(game().PendingKey, "J");
  EXPECT_TRUE(BubbleCleared());
  EXPECT_LT(took, RestoreSeconds() + PassSeconds());
}

TEST_F(WaitTest, WideOpenMouthShortensTheWaitToOnePass) {
  EXPECT_FALSE(BubbleCleared());
  double mode0 = Timed(0, 0);
  EXPECT_TRUE(BubbleCleared());
  double mode5 = Timed(0, 5);
  double smile = Timed(5, 0);
  EXPECT_GE(mode0, 30 * PassSeconds() + RestoreSeconds());
  EXPECT_LT(mode0, 31 * PassSeconds() + RestoreSeconds());
  EXPECT_GE(mode5, PassSeconds() + RestoreSeconds());
  EXPECT_LT(mode5, 2 * PassSeconds() + RestoreSeconds());
  EXPECT_GE(smile, 30 * PassSeconds() + RestoreSeconds());
}

TEST_F(WaitTest, ModesOutsideTheRangeReturnAtOnce) {
  std::string answer = "x";
  EXPECT_LT(Timed(5, 11, &answer), RestoreSeconds());
  EXPECT_EQ(answer, "");
  EXPECT_FALSE(BubbleCleared());  // above 10 the text stays
  EXPECT_LT(Timed(5, -1, &answer), RestoreSeconds() + PassSeconds());
  EXPECT_EQ(answer, "");
  EXPECT_TRUE(BubbleCleared());
}

TEST_F(WaitTest, UnansweredQuestionFadesTheSmileToSadAndKeepsTheTextUntilTheEnd) {
  const Box brow{kX - 15, kY - 45, kX + 15, kY - 15};
  const int smiling = CountColour(screen(), brow, 8);
  i16 e = 5;
  std::string answer = WaitAfterSpeech(game(), kX, kY, 15, e, 10);
  EXPECT_EQ(answer, "");
  EXPECT_EQ(e, 1);
  EXPECT_TRUE(BubbleCleared());
  // The frown of the sad face is wiped at the end of each block.
  EXPECT_EQ(CountColour(screen(), brow, 8), smiling);
}

// Notes the virtual time whenever the watched expression changes.
class ExpressionWatch : public Backend {
 public:
  explicit ExpressionWatch(const i16& expression) : watched(expression), last(expression) {}
  void OnTime(MachineFeed& m) override {
    if (watched == last) return;
    last = watched;
    changes.push_back({last, m.NowSeconds()});
  }
  struct Change {
    int expression;
    double seconds;
  };
  const i16& watched;
  int last;
  std::vector<Change> changes;
};

TEST_F(WaitTest, TheSmileFadesOneStepEveryThreeBlocksFromTheSixth) {
  i16 e = 5;
  ExpressionWatch watch(e);
  h.machine.SetBackend(&watch);
  const double t0 = h.machine.NowSeconds();
  WaitAfterSpeech(game(), kX, kY, 15, e, 10);
  const double end = h.machine.NowSeconds();
  h.machine.SetBackend(nullptr);
  ASSERT_EQ(watch.changes.size(), 4u);
  // The face goes down when 15, 12, 9 and 6 of the 21 blocks are left: after 6 blocks, then
  // every 3, and each change waits Delay 300 besides. A rounded-down k / e would lower it at 17,
  // 15, 11 and 7 instead. The length of a block is taken from the whole wait.
  const double pause = 300.0 * 1000 * ToSeconds(costs::kDelayPass);
  const double block = (end - t0 - 4 * pause - RestoreSeconds()) / 21;
  double since = t0, blocks = 6;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(watch.changes[i].expression, 4 - static_cast<int>(i));
    const double waited = (watch.changes[i].seconds - since - (i > 0 ? pause : 0)) / block;
    EXPECT_NEAR(waited, blocks, 0.5) << "before face " << watch.changes[i].expression;
    since = watch.changes[i].seconds;
    blocks = 3;
  }
}

TEST_F(WaitTest, QuestionFacesBelowTwoAreNotLowered) {
  for (int start : {0, 1}) {
    i16 e = static_cast<i16>(start);
    WaitAfterSpeech(game(), kX, kY, 15, e, 10);
    EXPECT_EQ(e, start);
  }
}

class AnsweredWait : public WaitTest {
 protected:
  // A key arrives half a second into the wait.
  AnsweredWait() : WaitTest(WithKey()) {}
  static MachineOptions WithKey() {
    MachineOptions o;
    o.script = {KeyAt(0.5, "n")};
    return o;
  }
};

TEST_F(AnsweredWait, TheFirstKeyEndsAQuestionWithThatAnswer) {
  i16 e = 5;
  std::string answer = WaitAfterSpeech(game(), kX, kY, 15, e, 10);
  EXPECT_EQ(answer, "n");
  double now = h.machine.NowSeconds();
  EXPECT_GT(now, 0.5);
  EXPECT_LT(now, 0.5 + 2 * PassSeconds() + RestoreSeconds());
  EXPECT_GT(e, 1);  // ended before the smile had faded
  EXPECT_TRUE(BubbleCleared());
}

TEST_F(AnsweredWait, AKeyEndsTheWaitAfterAStatementButIsNotTheAnswer) {
  std::string answer = "x";
  double took = Timed(5, 9, &answer);
  EXPECT_EQ(answer, "");
  EXPECT_EQ(game().PendingKey, "n");
  EXPECT_LT(h.machine.NowSeconds(), 0.5 + 2 * PassSeconds());
  EXPECT_GT(took, 0.3);
}

}  // namespace
}  // namespace pimu
