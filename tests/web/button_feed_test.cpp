// The hand's buttons reach the game's driver one change at a time, each long enough to be seen.
#include "hosts/page/button_feed.h"

#include <gtest/gtest.h>

#include <vector>

namespace pimu {
namespace {

constexpr VirtualTime kMs = 1'000'000;

// What the driver shows, reading every millisecond from t = 1 s for the given time.
std::vector<std::pair<VirtualTime, int>> Shown(ButtonFeed& feed, VirtualTime from, VirtualTime ms) {
  std::vector<std::pair<VirtualTime, int>> changes;
  for (VirtualTime t = from; t < from + ms * kMs; t += kMs) {
    if (std::optional<int> b = feed.Due(t)) changes.emplace_back((t - from) / kMs, *b);
  }
  return changes;
}

using Changes = std::vector<std::pair<VirtualTime, int>>;
constexpr VirtualTime kStart = 1'000'000'000;

TEST(ButtonFeedTest, AClickWithinOneLookIsHeldLongEnoughToBeSeen) {
  ButtonFeed feed;
  feed.Hand(1);
  feed.Hand(0);
  EXPECT_EQ(Shown(feed, kStart, 300), (Changes{{0, 1}, {100, 0}}));
}

TEST(ButtonFeedTest, ATapIsALeftOrRightClick) {
  for (int button : {1, 2}) {
    ButtonFeed feed;
    feed.Click(button);
    EXPECT_EQ(Shown(feed, kStart, 300), (Changes{{0, button}, {100, 0}})) << button;
  }
}

TEST(ButtonFeedTest, BothButtonsPressedTogetherArriveTogether) {
  ButtonFeed feed;
  feed.Hand(1);
  feed.Hand(3);
  feed.Hand(0);
  EXPECT_EQ(Shown(feed, kStart, 300), (Changes{{0, 3}, {100, 0}}));
}

// Left, let go, then right at once: the game must see the release between them, never both
// buttons down (which ends the program).
TEST(ButtonFeedTest, ALeftClickFollowedQuicklyByARightOneNeverShowsBoth) {
  ButtonFeed feed;
  feed.Hand(1);
  feed.Hand(0);
  feed.Hand(2);
  feed.Hand(0);
  EXPECT_EQ(Shown(feed, kStart, 400), (Changes{{0, 1}, {100, 0}, {140, 2}, {240, 0}}));
}

TEST(ButtonFeedTest, AHeldButtonStaysDownUntilLetGo) {
  ButtonFeed feed;
  feed.Hand(1);
  EXPECT_EQ(Shown(feed, kStart, 1000), (Changes{{0, 1}}));
  feed.Hand(0);
  EXPECT_EQ(Shown(feed, kStart + 1000 * kMs, 10), (Changes{{0, 0}}));
}

TEST(ButtonFeedTest, LosingTheFocusLetsGoOfEverything) {
  ButtonFeed feed;
  feed.Hand(1);
  ASSERT_EQ(Shown(feed, kStart, 10), (Changes{{0, 1}}));
  feed.Hand(3);
  feed.ReleaseAll();
  EXPECT_EQ(Shown(feed, kStart + 10 * kMs, 200), (Changes{{90, 0}}));
}

}  // namespace
}  // namespace pimu
