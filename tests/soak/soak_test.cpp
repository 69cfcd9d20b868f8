// Hours of random clicks, pointer moves and keys: the whole program must keep running, or end one
// of its own ways, never crash or hang.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::TempFolder;
using testing::TraceEvents;
using testing::WholeRun;

// A child at the keyboard and mouse who does anything at any time, but never asks to quit
// (Esc, both buttons), so the run covers as much of the game as it can.
std::vector<ScriptEvent> RandomChild(std::uint32_t seed, double hours) {
  std::mt19937 random(seed);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<>(a, b)(random); };
  const std::vector<std::string> keys = {"J",
                                         "N",
                                         "j",
                                         "n",
                                         " ",
                                         "\r",
                                         "\b",
                                         "+",
                                         "-",
                                         "r",
                                         "a",
                                         "Z",
                                         "1",
                                         "\x84",
                                         "\xE1",
                                         std::string("\0H", 2),
                                         std::string("\0P", 2),
                                         std::string("\0K", 2),
                                         std::string("\0M", 2),
                                         std::string("\0;", 2)};
  std::vector<ScriptEvent> script;
  for (double t = uniform(0, 2); t < hours * 3600; t += uniform(0.05, 4)) {
    ScriptEvent e;
    e.seconds = t;
    double what = uniform(0, 1);
    if (what < 0.35) {
      e.kind = ScriptEvent::Kind::Move;
      e.x = static_cast<int>(uniform(-20, 660));
      e.y = static_cast<int>(uniform(-20, 500));
    } else if (what < 0.7) {
      e.kind = ScriptEvent::Kind::Buttons;
      e.buttons = what < 0.55 ? 1 : 2;
      script.push_back(e);
      e.seconds = t + uniform(0.02, 0.6);
      e.buttons = 0;
    } else {
      e.key = keys[random() % keys.size()];
    }
    script.push_back(e);
  }
  return script;
}

class SoakTest : public ::testing::TestWithParam<std::uint32_t> {};

// Program after program in one game folder, each with its own random child, until the hours are
// spent: every run must end in one of the game's own ways, and each leaves files the next one
// reads.
TEST_P(SoakTest, RandomInputForHoursEndsOnlyInTheGamesOwnWays) {
  const double hours = 2;
  TempFolder folder;
  folder.CopyGameData();
  double spent = 0;
  int runs = 0;
  for (std::uint32_t seed = GetParam() * 1000; spent < hours * 3600 - 1; ++seed, ++runs) {
    MachineOptions o;
    o.seed = seed;
    o.until = hours * 3600 - spent;
    o.script = RandomChild(seed, o.until.value() / 3600);
    o.commandTail = seed % 2 ? "" : "! P";  // with and without music and recorded speech
    if (seed % 3 == 0) folder.Write("Pimu.key", "");
    WholeRun run(folder.path(), o);
    ProgramEnd end = run.Go();
    ASSERT_NE(end.reason, EndReason::Error) << end.message << " (run " << seed << ")";
    ASSERT_NE(end.reason, EndReason::Buttons) << seed;
    ASSERT_NE(end.reason, EndReason::Escape) << seed;
    ASSERT_EQ(TraceEvents(run.Trace(), "end").size(), 1u);
    spent += run.machine.NowSeconds();
  }
  EXPECT_GE(spent, hours * 3600 - 1);
  RecordProperty("runs", runs);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace pimu
