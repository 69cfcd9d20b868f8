// Whole runs compared with their recorded traces: a change that alters what the game does shows
// up as a difference here and is accepted on purpose (PIMU_UPDATE_GOLDEN=1 writes the traces
// anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/golden_update.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::RunProgramHeadless;
using testing::TempFolder;

struct Recorded {
  const char* name;  // tests/golden/traces/NAME.script and NAME.trace
  const char* commandTail;
  bool launcherMarker;
  double until;
};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TraceRegression : public ::testing::TestWithParam<Recorded> {};

TEST_P(TraceRegression, TheRunGivesItsRecordedTrace) {
  const Recorded& r = GetParam();
  const std::filesystem::path dir = std::filesystem::path(PIMU_SOURCE_DIR) / "tests/golden/traces";
  TempFolder folder;
  folder.CopyGameData();
  if (r.launcherMarker) folder.Write("Pimu.key", "");
  RunOptions o;
  o.seed = 1;
  o.until = r.until;
  o.commandTail = r.commandTail;
  o.script = ParseScript(ReadText(dir / (std::string(r.name) + ".script")));
  std::string trace;
  for (const std::string& line : RunProgramHeadless(folder.path(), o).trace) trace += line + "\n";

  const std::filesystem::path expected = dir / (std::string(r.name) + ".trace");
  if (testing::UpdatingGolden()) {
    std::ofstream(expected, std::ios::binary) << trace;
    GTEST_SKIP() << "wrote " << expected.filename();
  }
  EXPECT_EQ(trace, ReadText(expected));
}

INSTANTIATE_TEST_SUITE_P(Runs, TraceRegression,
                         ::testing::Values(Recorded{"title_loop", "", false, 60},
                                           Recorded{"clicking_child", "!", true, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only "1" writes the golden files anew; "0" or any other value must compare with them.
TEST(GoldenUpdate, OnlyOneWritesTheGoldenFilesAnew) {
  EXPECT_TRUE(testing::UpdatesGolden("1"));
  for (const char* setting : {static_cast<const char*>(nullptr), "", "0", "10", "yes", " 1"}) {
    EXPECT_FALSE(testing::UpdatesGolden(setting)) << (setting ? setting : "(not set)");
  }
}

}  // namespace
}  // namespace pimu
