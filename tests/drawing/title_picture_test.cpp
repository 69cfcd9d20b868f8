// The title picture: the red band, the captured intro texts and the Zolpe lettering.
#include "drawing/title_picture.h"

#include <gtest/gtest.h>

#include "app/title_loop.h"
#include "drawing/series_lettering.h"
#include "tests/drawing/drawing_fixture.h"

namespace pimu {
namespace {

using testing::DrawingTest;

class TitlePictureTest : public DrawingTest {
 protected:
  // The intro captures the texts and draws the picture once.
  TitlePictureTest() {
    h.game.PendingKey = "x";  // nothing to poll while drawing
    Intro(h.game);
  }
};

TEST_F(TitlePictureTest, TheLetteringIsFilledInOneGoWithoutLeaking) {
  const SeriesLettering word = ZolpeLettering();
  for (LetterPoint p : word.insideLetters) {
    EXPECT_EQ(screen().ReadPixel(p.x, p.y), 12) << "letter body at " << p.x << "," << p.y;
  }
  for (LetterPoint p : word.insideHoles) {
    EXPECT_EQ(screen().ReadPixel(p.x, p.y), 4) << "hole at " << p.x << "," << p.y;
  }
  for (LetterPoint p : word.betweenLetters) {
    EXPECT_EQ(screen().ReadPixel(p.x, p.y), 4) << "band at " << p.x << "," << p.y;
  }
  // The openings are closed again: every corner of every outline is white.
  for (const auto& outline : word.outlines) {
    for (LetterPoint p : outline) EXPECT_EQ(screen().ReadPixel(p.x, p.y), 15);
  }
  // The lettering stands inside its box along the lower edge of the band.
  for (const auto& outline : word.outlines) {
    for (LetterPoint p : outline) {
      EXPECT_TRUE(p.x >= 65 && p.x <= 540 && p.y >= 210 && p.y <= 385) << p.x << "," << p.y;
    }
  }
}

TEST_F(TitlePictureTest, RedBandStaysOutOfTheDiscAroundTheFace) {
  EXPECT_EQ(screen().ReadPixel(320, 390), 4);  // the fill point, in the band
  EXPECT_EQ(screen().ReadPixel(600, 100), 4);
  EXPECT_EQ(screen().ReadPixel(230, 220), 0);  // inside the small circle, beside the face
  EXPECT_EQ(screen().ReadPixel(320, 470), 0);  // below the big circle
}

TEST_F(TitlePictureTest, IntroTextsAreCombinedWithTheScreen) {
  // "In dem Live-Spiel:" stands on the red band: its letters come out light cyan.
  auto lettersIn = [&](int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += screen().ReadPixel(x, y) == colour;
    }
    return n;
  };
  EXPECT_GT(lettersIn(16, 140, 176, 155, 11), 100);
  EXPECT_EQ(lettersIn(16, 140, 176, 155, 15), 0);
  // Put on again, they vanish.
  screen().PutImage(16, 140, h.game.IntroImages[1], PutAction::Xor);
  EXPECT_EQ(lettersIn(16, 140, 176, 155, 11), 0);
  EXPECT_EQ(h.game.IntroImages[0].width, 371);
  EXPECT_EQ(h.game.IntroImages[2].height, 16);
}

TEST_F(TitlePictureTest, TextsOfThePicture) {
  EXPECT_EQ(screen().RowText(3).substr(34, 11), "Mein Freund");
  EXPECT_EQ(screen().RowText(27).substr(19, 42),
            "Spiel und Spa\xE1 f\x81r Kinder von 3 bis 3 x 33");
  // The intro drew its texts invisibly and then left the screen through text mode.
  EXPECT_EQ(screen().PaletteRgb(15), 0xFFFFFFu);
}

}  // namespace
}  // namespace pimu
