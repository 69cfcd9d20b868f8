// What a window or a page shows: the picture and the pointer are taken again when either
// changed, so a pointer the hand moves follows it on screen, and a hidden one costs nothing.
#include "hosts/shown_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/headless_game.h"

namespace pimu {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

class ShownPictureTest : public ::testing::Test {
 protected:
  ShownPictureTest() {
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    h.machine.MouseShowPointer(true);
    feed().MoveMouseTo(100, 50);
    // As a host presents: it asks first, and takes what is out of date.
    shown.Outdated(feed());
    shown.Take(feed());
  }
  MachineFeed& feed() { return FeedOf(h.machine); }
  // The pixel inside the arrow whose tip is at (x, y), in the frame now composed.
  std::uint32_t InsideArrowAt(int x, int y) {
    std::vector<std::uint32_t> frame;
    shown.Compose(frame, true);
    return frame[(y + 5) * 640 + x + 2];
  }

  testing::HeadlessGame h;
  ShownPicture shown;
};

TEST_F(ShownPictureTest, APointerMovedByTheHandIsShownWhereItIsNow) {
  EXPECT_FALSE(shown.Outdated(feed()));
  feed().MoveMouseTo(300, 200);
  ASSERT_TRUE(shown.Outdated(feed()));
  shown.Take(feed());
  EXPECT_FALSE(shown.Outdated(feed()));
  EXPECT_EQ(InsideArrowAt(300, 200), kWhite);
  EXPECT_NE(InsideArrowAt(100, 50), kWhite);
}

TEST_F(ShownPictureTest, AHiddenPointerMovesWithoutANewPictureAndShowsUpWhereItIs) {
  h.machine.MouseShowPointer(false);
  ASSERT_TRUE(shown.Outdated(feed()));  // hiding it is a change
  shown.Take(feed());
  feed().MoveMouseTo(300, 200);
  EXPECT_FALSE(shown.Outdated(feed()));
  h.machine.MouseShowPointer(true);
  ASSERT_TRUE(shown.Outdated(feed()));
  shown.Take(feed());
  EXPECT_EQ(InsideArrowAt(300, 200), kWhite);
}

TEST_F(ShownPictureTest, DrawingOnTheScreenIsANewPicture) {
  h.machine.screen().DrawLine(0, 0, 10, 10, 14, LineForm::Line);
  EXPECT_TRUE(shown.Outdated(feed()));
  shown.Take(feed());
  EXPECT_FALSE(shown.Outdated(feed()));
}

}  // namespace
}  // namespace pimu
