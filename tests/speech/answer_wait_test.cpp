#include "speech/answer_wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/faces.h"
#include "drawing/figure.h"
#include "input/mouse.h"
#include "pc/costs.h"
#include "tests/drawing/drawing_fixture.h"
#include "tests/support/script_events.h"

namespace pimu {
namespace {

using testing::Box;
using testing::CountColour;
using testing::DrawingTest;
using testing::KeyAt;

constexpr int kX = 200, kY = 120;

class WaitTest : public DrawingTest {
 protected:
  explicit WaitTest(RunOptions o = {}) : DrawingTest(std::move(o)) {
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
  static RunOptions WithKey() {
    RunOptions o;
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

TEST_F(WaitTest, LeavesThePointerAsItFoundIt) {
  game().FigureX = kX;
  game().FigureY = kY;
  for (bool shown : {true, false}) {
    if (!shown) HideMouse(game());
    Timed(5, 3);
    EXPECT_EQ(FeedOf(h.machine).MousePointerVisible(), shown);
  }
  ShowMouse(game());
  EXPECT_TRUE(FeedOf(h.machine).MousePointerVisible());
}

}  // namespace
}  // namespace pimu
