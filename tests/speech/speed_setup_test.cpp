// The speech-speed set-up screen, run whole from the command line "/SPEED".
#include "speech/speed_setup.h"

#include <gtest/gtest.h>

#include "tests/support/headless_game.h"
#include "tests/support/script_events.h"

namespace pimu {
namespace {

using testing::KeyAt;

using testing::TempFolder;
using testing::TraceEvents;
using testing::WholeRun;
using namespace std::string_literals;

// A test sample: the 7-byte header and data whose first byte, the page count, asks for two
// chunks.
std::string TestSample() {
  std::string data(3000, '\x55');
  data[0] = 9;
  std::string file = "\xFD\0\0\0\0"s;
  file += static_cast<char>(data.size() & 0xFF);
  file += static_cast<char>(data.size() >> 8);
  return file + data;
}

class SpeedSetupTest : public ::testing::Test {
 protected:
  SpeedSetupTest() {
    folder.Write("Say_test.ton", TestSample());
    folder.Write("Pimu_INI.TOK", "Zeile\r\n");
  }
  // Runs "/SPEED" (or another tail) with keys at the given times.
  WholeRun& Run(std::vector<ScriptEvent> keys, std::string tail = "/SPEED",
                std::string parameterFile = "") {
    if (!parameterFile.empty()) folder.Write("Pimu.par", parameterFile);
    RunOptions o;
    o.commandTail = std::move(tail);
    o.script = std::move(keys);
    o.until = 120;
    run = std::make_unique<WholeRun>(folder.path(), o);
    run->Go();
    return *run;
  }
  int ArrowColumn() const {
    std::string row = run->machine.screen().RowText(21);
    return static_cast<int>(row.find('\x19')) + 1;
  }
  TempFolder folder;
  std::unique_ptr<WholeRun> run;
};

TEST_F(SpeedSetupTest, EnterStoresTheSpeedInExactlySevenLines) {
  WholeRun& r = Run({KeyAt(3, "\r")});
  EXPECT_EQ(r.end.reason, EndReason::Setup);
  EXPECT_EQ(folder.Read("PIMU.PAR"), "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 990 \r\n 9 \r\n");
  EXPECT_EQ(TraceEvents(r.Trace(), "write"), std::vector<std::string>{"write PIMU.PAR"});
  EXPECT_NE(
      r.machine.screen().RowText(23).find("Parameter File PIMU.PAR ist vorbereitet: viel Spa\xE1!"),
      std::string::npos);
  // The window keeps showing the screen of an end with a message.
  EXPECT_EQ(r.end.message, "Parameter File PIMU.PAR ist vorbereitet: viel Spa\xE1!");
}

TEST_F(SpeedSetupTest, EscapeLeavesWithoutWriting) {
  WholeRun& r = Run({KeyAt(3, "\x1B")});
  EXPECT_EQ(r.end.reason, EndReason::Setup);
  EXPECT_EQ(r.end.message, "");  // an ordinary end: the window closes at once
  EXPECT_FALSE(folder.Exists("PIMU.PAR"));
  EXPECT_TRUE(TraceEvents(r.Trace(), "write").empty());
}

TEST_F(SpeedSetupTest, TheArrowStandsAtSeventyMinusTheSpeed) {
  struct Case {
    const char* key;
    int presses;
    int column;
  };
  for (Case c : {Case{"-", 40, 30}, Case{"+", 20, 69}, Case{"\0K", 3, 58}, Case{"\0M", 2, 63},
                 Case{"x", 3, 61}}) {
    std::vector<ScriptEvent> keys;
    std::string key = c.key[0] ? std::string(c.key) : std::string(c.key, 2);
    // One key per chunk of the test sentence: a chunk lasts about 0.37 s at speed 9.
    for (int i = 0; i < c.presses; ++i) keys.push_back(KeyAt(2.5 + i * 1.0, key));
    keys.push_back(KeyAt(2.5 + c.presses * 1.0 + 1.0, "\x1B"));
    Run(keys);
    EXPECT_EQ(ArrowColumn(), c.column) << c.key << " x" << c.presses;
  }
}

// A machine fast enough to calibrate above 40: the set-up screen starts with that speed.
TEST_F(SpeedSetupTest, ACalibratedSpeedAboveFortyIsUsedOnceAndEnterInTheFirstStepKeepsIt) {
  auto setUp = [this](double enterAt) {
    RunOptions o;
    o.script = {KeyAt(enterAt, "\r")};
    o.gameFolder = folder.path();
    auto machine = std::make_unique<Machine>(o, nullptr, MakeRunTimetable(o));
    Game game(*machine);
    game.SpeechSpeed = 49;
    game.DelayCount = game.SavedDelayCount = 5390;
    RunUntilEnd(*machine, [&](Machine&) {
      SpeedSetup(game, SpeedSetupMode::Screen, game.SpeechSpeed, game.DelayCount);
    });
    return machine;
  };
  // Enter already waiting when the first chunk ends: the unclamped speed is stored.
  auto first = setUp(0.01);
  EXPECT_EQ(folder.Read("PIMU.PAR"), "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 5390 \r\n 49 \r\n");
  std::vector<BitStreamEvent> streams = FeedOf(*first).sound().Timeline().Streams();
  ASSERT_FALSE(streams.empty());
  EXPECT_EQ(streams.front().period, 16'100 + 49 * 730);

  // Later key steps clamp it to 40.
  auto later = setUp(6.0);
  EXPECT_EQ(folder.Read("PIMU.PAR"), "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 4400 \r\n 40 \r\n");
  streams = FeedOf(*later).sound().Timeline().Streams();
  EXPECT_EQ(streams.back().period, 16'100 + 40 * 730);
}

// The same speed in a hand-edited parameter file is held at 40 when the file is read.
TEST_F(SpeedSetupTest, ASpeedAboveFortyInTheFileIsHeldAtForty) {
  const std::string par = "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 5390 \r\n 49 \r\n";
  WholeRun& first = Run({KeyAt(1.0, "\r")}, "/SPEED", par);
  EXPECT_EQ(first.end.reason, EndReason::Setup);
  // The file keeps the name it has on disk; DOS names do not tell the cases apart.
  EXPECT_EQ(folder.Read("Pimu.par"), "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 4400 \r\n 40 \r\n");
  std::vector<BitStreamEvent> streams = FeedOf(first.machine).sound().Timeline().Streams();
  ASSERT_FALSE(streams.empty());
  EXPECT_EQ(streams.front().period, 16'100 + 40 * 730);
}

TEST_F(SpeedSetupTest, OnlyTheExactOptionInEitherCaseOpensTheScreen) {
  struct Case {
    const char* tail;
    bool opens;
  };
  for (Case c : {Case{"/speed", true}, Case{"  /Speed", true}, Case{"/SPEED ", false},
                 Case{"/SPEED /T", false}}) {
    WholeRun& r = Run({KeyAt(3, "\x1B")}, c.tail);
    EXPECT_EQ(r.end.reason == EndReason::Setup, c.opens) << c.tail;
    EXPECT_EQ(r.machine.screen().RowText(2).substr(0, 8) == "TONSPEED", c.opens) << c.tail;
  }
}

}  // namespace
}  // namespace pimu
