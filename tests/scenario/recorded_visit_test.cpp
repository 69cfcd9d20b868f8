// The visit that the package test plays through the installed program (tests/package): a script
// recorded from the planned child, from the first start with the title loop to "LENA" in the
// high-score list. It is written anew only on purpose (PIMU_UPDATE_GOLDEN=1), when the game's
// timing has changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/golden_update.h"
#include "tests/support/headless_game.h"
#include "tests/support/reactive_child.h"

namespace pimu::testing {
namespace {

const std::filesystem::path kScript =
    std::filesystem::path(PIMU_SOURCE_DIR) / "tests/package/visit.script";

RunOptions VisitOptions() {
  RunOptions options;
  options.seed = 2;  // the package test runs with --seed 2 and the music on
  options.until = 3600;
  return options;
}

// The planned child, its input written down as script lines at the virtual time it happens.
class RecordingChild : public PlannedChild {
 public:
  RecordingChild(ChildPlan plan, const Board& board) : PlannedChild(std::move(plan), board) {
    onKey = [this](MachineFeed& m, const std::string& key) {
      Line(m, "key " + (key == "\r" ? std::string("ENTER") : key == " " ? "SPACE" : key));
    };
  }
  void OnTime(MachineFeed& m) override {
    const int x = m.MouseX(), y = m.MouseY(), buttons = m.MouseButtons();
    // The title loop starts the game on a key while the information page is shown.
    if (!started_) {
      for (const std::string& line : m.TraceLines()) {
        if (line.ends_with(" page information")) started_ = true;
      }
      if (started_) Key(1.0, " ");
    }
    PlannedChild::OnTime(m);
    if (m.MouseX() != x || m.MouseY() != y) {
      Line(m, "move " + std::to_string(m.MouseX()) + " " + std::to_string(m.MouseY()));
    }
    if (m.MouseButtons() != buttons) {
      static const char* const kButtons[] = {"release", "press left", "press right", "press both"};
      Line(m, kButtons[m.MouseButtons() & 3]);
    }
  }
  std::string script;

 private:
  void Line(MachineFeed& m, const std::string& event) {
    char at[32];
    std::snprintf(at, sizeof at, "at %.9f ", ToSeconds(m.Now()));
    script += at + event + "\n";
  }
  bool started_ = false;
};

std::string Record() {
  TempFolder folder;
  folder.CopyGameData();
  ChildPlan plan;
  plan.replies = {{19, {"J"}}, {2, {"J"}}, {4, {"J"}}, {13, {"J", "N"}}};
  plan.column = ThoughtfulColumn;
  plan.name = "Lena";
  WholeRun run(folder.path(), VisitOptions());
  RecordingChild child(std::move(plan), run.game.board);
  run.machine.SetBackend(&child);
  EXPECT_EQ(run.Go().reason, EndReason::Series);
  return "# A child's whole visit from the installed program's first start: the title loop, a key\n"
         "# on the information page, the greeting and the rules, two games won, \"Lena\" typed\n"
         "# into the high-score list. Recorded from the planned child of the scenario tests by\n"
         "# tests/scenario/recorded_visit_test.cpp (PIMU_UPDATE_GOLDEN=1 writes it anew).\n" +
         child.script;
}

TEST(RecordedVisit, TheInstalledProgramsVisitStillEndsInTheHighScoreList) {
  if (testing::UpdatingGolden()) {
    std::ofstream(kScript, std::ios::binary) << Record();
    GTEST_SKIP() << "wrote " << kScript.filename();
  }
  std::ifstream in(kScript, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  TempFolder folder;
  folder.CopyGameData();
  RunOptions options = VisitOptions();
  options.script = ParseScript(text.str());
  const ProgramRun run = RunProgramHeadless(folder.path(), options);
  EXPECT_EQ(run.end.reason, EndReason::Series)
      << "the game's timing changed: PIMU_UPDATE_GOLDEN=1 records the visit anew";
  EXPECT_NE(folder.Read("4_brimol.lst").find("LENA\r\n 0 \r\n 2 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace pimu::testing
