/*
 * Has a drawn face speak lines through Speak and checks the bubble text, the mouth, the sounds,
 * the pending key and the time taken. A line is voiced by its sample if there is one, otherwise
 * mimed with a beep per letter; muting keeps the mouth moving without sound, and a leading # only
 * shows the text. Streams and tones pile up on one timeline, so later checks in a test count the
 * earlier lines too.
 */
#include "speech/speak.h"

#include <gtest/gtest.h>

#include "drawing/faces.h"
#include "drawing/figure.h"
#include "input/mouse.h"
#include "pc/costs.h"
#include "tests/speech/sample_fixture.h"
#include "tests/support/script_events.h"

namespace pimu {
namespace {

using testing::ButtonsAt;

using testing::HeadlessGame;
using testing::SampleFile;
using testing::Streams;
using testing::Tones;
using testing::WriteSample;

constexpr int kX = 200, kY = 120;

class SpeakTest : public ::testing::Test {
 protected:
  // The screen mode must be set before the face is drawn. Both delay counts get the same small
  // value, because text-only speech copies the saved one over the current one.
  explicit SpeakTest(RunOptions o = {}) : h(std::move(o)) {
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    ShowMouse(h.game);
    DrawHead(h.game, kX, kY);
    DrawMuzzle(h.game, kX, kY, 15);
    DrawExpression(h.game, kX, kY, 15, 5);
    DrawFaceLines(h.game, kX, kY, 5);
    h.game.FigureX = kX;
    h.game.FigureY = kY;
    h.game.DelayCount = h.game.SavedDelayCount = 100;
  }
  void Say(int sample, const std::string& text, int expression = 5) {
    Speak(h.game, sample, text, expression, kX, kY, 15);
  }
  // Text columns count from 1, so column 45 is index 44 of the row.
  std::string Bubble(int row, std::size_t length) {
    return h.machine.screen().RowText(row).substr(44, length);
  }
  ImageBlock Mouth() { return h.machine.screen().SaveImage(kX - 40, kY + 40, kX + 40, kY + 90); }
  std::vector<int> ToneHertz() {
    std::vector<int> out;
    for (const ToneEvent& t : Tones(h.machine)) out.push_back(static_cast<int>(t.hertz));
    return out;
  }
  HeadlessGame h;
};

// The text breaks at a blank, and each row keeps one blank of padding at both ends. Letters beyond
// ASCII pass through without being capitalised.
TEST_F(SpeakTest, TheLineGoesIntoTheBubbleInCapitalsWrappedAtColumn45) {
  h.game.SpeechMuted = true;
  Say(1, "Das ist ein ganz langer Satz zum Probieren, s\x81\xE1!");
  EXPECT_EQ(Bubble(8, 30), " DAS IST EIN GANZ LANGER SATZ ");
  EXPECT_EQ(Bubble(9, 21), " ZUM PROBIEREN, S\x81\xE1! ");
  EXPECT_EQ(h.machine.screen().TextForeground(), 15);
  EXPECT_TRUE(FeedOf(h.machine).MousePointerVisible());
}

// The sample exists, so the silence comes from the # and not from a missing file.
TEST_F(SpeakTest, ASilentLineIsShownInBlueAndNothingElseHappens) {
  WriteSample(h.folder, 1, SampleFile(9, 100));
  h.game.PendingKey = "x";
  const ImageBlock mouth = Mouth();
  const double t0 = h.machine.NowSeconds();
  Say(1, "#Nur zum Lesen");
  EXPECT_EQ(Bubble(8, 15), " NUR ZUM LESEN ");
  // Glyph pixels of the first letter are blue.
  bool blue = false, white = false;
  for (int y = 112; y < 128; ++y) {
    for (int x = 8 * 45; x < 8 * 46; ++x) {
      blue = blue || h.machine.screen().ReadPixel(x, y) == 1;
      white = white || h.machine.screen().ReadPixel(x, y) == 15;
    }
  }
  EXPECT_TRUE(blue);
  EXPECT_FALSE(white);
  EXPECT_EQ(Mouth().pixels, mouth.pixels);
  EXPECT_TRUE(Streams(h.machine).empty());
  EXPECT_TRUE(Tones(h.machine).empty());
  EXPECT_EQ(h.game.PendingKey, "x");  // a silent line does not discard a key
  EXPECT_LT(h.machine.NowSeconds() - t0, 4 * 100 * ToSeconds(costs::kDelayPass) + 0.2);
  EXPECT_EQ(h.machine.screen().TextForeground(), 15);
  EXPECT_TRUE(FeedOf(h.machine).MousePointerVisible());
}

TEST_F(SpeakTest, AKeyPressedBeforeTheLineIsDiscarded) {
  h.game.SpeechMuted = true;
  h.game.PendingKey = "J";
  Say(1, "Hallo");
  EXPECT_EQ(h.game.PendingKey, "");
}

class SpeakWithKey : public SpeakTest {
 protected:
  SpeakWithKey() : SpeakTest(WithKey()) {}
  // Static, because it is called to build the base class's argument, before the fixture exists.
  static RunOptions WithKey() {
    RunOptions o;
    // The left button, which the poll answers with "J", held for a moment.
    o.script = {ButtonsAt(0.3, 1), ButtonsAt(0.4, 0)};
    return o;
  }
};

TEST_F(SpeakWithKey, AnAnswerGivenDuringTheLineStaysForTheCaller) {
  h.game.SpeechMuted = true;
  const double start = h.machine.NowSeconds();
  Say(1, "Hallo, wie geht es dir heute so?");
  // These two checks prove that the button went down during the line; a press before it would have
  // been discarded at the start.
  EXPECT_LT(start, 0.3);
  EXPECT_GT(h.machine.NowSeconds(), 0.3);
  EXPECT_EQ(h.game.PendingKey, "J");
}

// The four letters give four beeps, while the blank, the comma and the exclamation mark give none:
// A and a at 1080 Hz, b with closed lips at 180, c at 720.
TEST_F(SpeakTest, EveryMimedLetterBeepsByItsOpeningAndMarksAreSilent) {
  h.game.TextOnlySpeech = 1;
  // The doubled letter keeps the mouth as it is but beeps again.
  Say(1, "Aab, c!");
  EXPECT_EQ(ToneHertz(), (std::vector<int>{1080, 1080, 180, 720}));
  EXPECT_TRUE(Streams(h.machine).empty());
}

// The saved count comes back even for a silent line, so a count of 0 cannot make its delays
// vanish.
TEST_F(SpeakTest, TextOnlySpeechRestoresTheDelayCountFirst) {
  h.game.TextOnlySpeech = 1;
  h.game.DelayCount = 0;
  h.game.SavedDelayCount = 321;
  Say(1, "#A");
  EXPECT_EQ(h.game.DelayCount, 321);
}

TEST_F(SpeakTest, MutedLinesMakeNoSoundEvenWhenTheSampleExists) {
  WriteSample(h.folder, 1, SampleFile(9, 100));
  h.game.SpeechMuted = true;
  const ImageBlock mouth = Mouth();
  Say(1, "Hallo Kind");
  EXPECT_TRUE(Streams(h.machine).empty());
  EXPECT_TRUE(Tones(h.machine).empty());
  EXPECT_NE(Mouth().pixels, mouth.pixels);  // the mouth still moves
}

// Looks at the mouth whenever time moves on while a chunk plays.
class MouthWatch : public Backend {
 public:
  void OnTime(MachineFeed& m) override {
    // Held interrupts mark a playing chunk, so the mouth's shape between chunks is not recorded.
    if (!m.InterruptsHeld()) return;
    ImageBlock now = m.screen().SaveImage(kX - 40, kY + 40, kX + 40, kY + 90);
    if (shapes.empty() || shapes.back().pixels != now.pixels) shapes.push_back(now);
  }
  std::vector<ImageBlock> shapes;
};

TEST_F(SpeakTest, SampleSpeechOpensTheMouthForEveryChunkAndFallsBackToMimeWithoutAFile) {
  WriteSample(h.folder, 7, SampleFile(24, 100));
  const ImageBlock closed = Mouth();
  MouthWatch watch;
  h.machine.SetBackend(&watch);
  Say(7, "Ich bin Pimu");
  // The watch is local to the test and dies before the fixture's machine, so it has to be
  // detached.
  h.machine.SetBackend(nullptr);
  EXPECT_EQ(Streams(h.machine).size(), 3u);
  EXPECT_TRUE(Tones(h.machine).empty());
  ASSERT_FALSE(watch.shapes.empty());
  for (const ImageBlock& shape : watch.shapes) EXPECT_NE(shape.pixels, closed.pixels);

  // Sample 8 is missing: mimed with beeps. Then 7 again comes from its sample.
  Say(8, "Hm");
  EXPECT_EQ(ToneHertz(), (std::vector<int>{450, 180}));
  // Still the three streams of the first line: the missing sample added none, and it does not
  // switch later lines to miming.
  EXPECT_EQ(Streams(h.machine).size(), 3u);
  Say(7, "Ich bin Pimu");
  EXPECT_EQ(Streams(h.machine).size(), 6u);
  EXPECT_EQ(Tones(h.machine).size(), 2u);
  EXPECT_TRUE(FeedOf(h.machine).MousePointerVisible());
}

TEST(SpeakSpeed, AboveThirtyEveryMimedCharacterWaitsTenUnitsAStep) {
  auto timeAt = [](int speed) {
    HeadlessGame h;
    h.machine.SetScreenMode(12);
    h.game.SpeechMuted = true;
    h.game.DelayCount = h.game.SavedDelayCount = 100;
    h.game.SpeechSpeed = static_cast<i16>(speed);
    VirtualTime t0 = h.machine.Now();
    Speak(h.game, 1, "Ja, so", 5, kX, kY, 15);
    return h.machine.Now() - t0;
  };
  const VirtualTime unit = 100 * costs::kDelayPass;
  const int characters = 8;  // " Ja, so " with its padding
  // Up to 30 nothing is added.
  EXPECT_EQ(timeAt(1), timeAt(30));
  EXPECT_EQ(timeAt(29), timeAt(30));
  // Above 30 each character waits (speed x 10 - 300) units more, through one more Delay call.
  const VirtualTime at31 = timeAt(31) - timeAt(30);
  // At speed 31 the extra is 31 x 10 - 300 = 10 units, or 80 for the eight characters. The extra
  // Delay call itself may cost up to one unit more per character.
  EXPECT_GE(at31, characters * 10 * unit);
  EXPECT_LT(at31, characters * 11 * unit);
  // Speed 40 adds 100 units against 10 at speed 31. Both make the extra call, so its cost cancels
  // out and the difference is exact.
  EXPECT_EQ(timeAt(40) - timeAt(31), characters * 90 * unit);
}

TEST_F(SpeakTest, OpenMouthShowsTheRedInsideAndClosedLipsStayLightRed) {
  DrawMouthOpen(h.game, kX, kY, 15, 1.2);
  EXPECT_EQ(h.machine.screen().ReadPixel(kX, kY + 65), 4);
  // Drawn over the wide mouth, so light red at kY + 65 also shows that the red inside was painted
  // over.
  DrawMouthOpen(h.game, kX, kY, 15, 0.2);
  EXPECT_EQ(h.machine.screen().ReadPixel(kX, kY + 70), 12);
  EXPECT_EQ(h.machine.screen().ReadPixel(kX, kY + 65), 12);
}

}  // namespace
}  // namespace pimu
