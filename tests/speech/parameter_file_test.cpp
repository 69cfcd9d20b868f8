#include "speech/parameter_file.h"

#include <gtest/gtest.h>

#include "pc/costs.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::HeadlessGame;

// Reading and writing the file take the time of their file operations: the existence test and
// one read of the whole file; the open, the seven lines and the close.
TEST(ParameterFileTest, EveryFileOperationTakesItsTime) {
  HeadlessGame h;
  h.folder.Write("Pimu.par", "!\r\n 1 \r\n 2 \r\n 3 \r\n 7 \r\n 1234 \r\n 17 \r\n");
  VirtualTime before = h.machine.Now();
  ReadParameterFile(h.game);
  EXPECT_EQ(h.machine.Now() - before, costs::kFileExists + costs::kFileOperation);
  EXPECT_EQ(h.game.OptionString, "!");
  EXPECT_EQ(h.game.DelayCount, 1234);
  EXPECT_EQ(h.game.SpeechSpeed, 17);

  before = h.machine.Now();
  WriteParameterFile(h.game, "Pimu.par", 990, 9);
  EXPECT_EQ(h.machine.Now() - before, 9 * costs::kFileOperation);
  EXPECT_EQ(h.folder.Read("Pimu.par"), "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 990 \r\n 9 \r\n");
}

// Speeds beyond the set-up screen's range and counts beyond what the speed keys set are held;
// a count of 0 or less stays, since it only makes delays return at once.
TEST(ParameterFileTest, SpeedsAndCountsAreHeldToTheGamesOwnRanges) {
  struct Case {
    int delayCount, speechSpeed;
    i16 heldCount, heldSpeed;
  };
  for (Case c : {Case{1040, 9, 1040, 9}, Case{32767, 32767, 5200, 40}, Case{5200, 40, 5200, 40},
                 Case{5201, 41, 5200, 40}, Case{0, 0, 0, 1}, Case{-5, -3, -5, 1},
                 Case{-32768, 1, -32768, 1}}) {
    HeadlessGame h;
    h.folder.Write("Pimu.par", "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n " + std::to_string(c.delayCount) +
                                   " \r\n " + std::to_string(c.speechSpeed) + " \r\n");
    ReadParameterFile(h.game);
    EXPECT_EQ(h.game.DelayCount, c.heldCount) << c.delayCount;
    EXPECT_EQ(h.game.SpeechSpeed, c.heldSpeed) << c.speechSpeed;
  }
}

}  // namespace
}  // namespace pimu
