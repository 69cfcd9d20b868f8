// The visit that the package test plays through the installed program (tests/package): a script
// recorded from the planned child, from the first start with the title loop to "LENA" in the
// high-score list. It is written anew only on purpose (PIMU_UPDATE_GOLDEN=1), when the game's
// timing has changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/headless_game.h"
#include "tests/support/reactive_child.h"

namespace pimu::testing {
namespace {

// A visit recorded for a program that is played from a script: where its script lies, how the
// program is started, what the child does.
struct Visit {
  const char* name;
  const char* script;  // below the source folder
  bool launcherMarker;
  const char* commandTail;
  std::map<int, std::deque<std::string>> replies;
  const char* header;  // the script's comment lines
  const char* listed;  // the child's entry in the high-score list afterwards
  std::uint64_t seed;  // the script is played with --seed this
};

const Visit kVisits[] = {
    {"Installed",
     "tests/package/visit.script",
     false,
     "",
     {{19, {"J"}}, {2, {"J"}}, {4, {"J"}}, {13, {"J", "N"}}},
     "# A child's whole visit from the installed program's first start: the title loop, a key\n"
     "# on the information page, the greeting and the rules, two games won, \"Lena\" typed\n"
     "# into the high-score list. Recorded from the planned child of the scenario tests by\n"
     "# tests/scenario/recorded_visit_test.cpp (PIMU_UPDATE_GOLDEN=1 writes it anew).\n",
     "LENA\r\n 0 \r\n 2 \r\n",
     2},
    // As short as a visit into the list can be, to be played in a window by real input: no
    // rules, two games won (one is not enough for the list), the seed whose games were the
    // shortest. The title loop stays: its pages stand still for seconds, to be looked at.
    {"Window",
     "tests/windows/window_visit.script",
     false,
     "",
     {{19, {"J"}}, {2, {"N"}}, {13, {"J", "N"}}},
     "# A child's short visit: the title loop until a key on the information page, the greeting,\n"
     "# no rules, two games won, \"Lena\" typed into the high-score list. Played in the Windows\n"
     "# window with --seed 15 by tests/windows/window_visit.sh. Recorded from the planned child\n"
     "# of the scenario tests by tests/scenario/recorded_visit_test.cpp (PIMU_UPDATE_GOLDEN=1\n"
     "# writes it anew).\n",
     "LENA\r\n 0 \r\n 2 \r\n",
     15},
};

std::filesystem::path ScriptOf(const Visit& visit) {
  return std::filesystem::path(PIMU_SOURCE_DIR) / visit.script;
}

MachineOptions VisitOptions(const Visit& visit) {
  MachineOptions options;
  options.seed = visit.seed;
  options.until = 3600;
  options.commandTail = visit.commandTail;
  return options;
}

void PrepareFolder(TempFolder& folder, const Visit& visit) {
  folder.CopyGameData();
  if (visit.launcherMarker) folder.Write("Pimu.key", "");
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

std::string Record(const Visit& visit) {
  TempFolder folder;
  PrepareFolder(folder, visit);
  ChildPlan plan;
  plan.replies = visit.replies;
  plan.column = ThoughtfulColumn;
  plan.name = "Lena";
  WholeRun run(folder.path(), VisitOptions(visit));
  RecordingChild child(std::move(plan), run.game.board);
  run.machine.SetBackend(&child);
  EXPECT_EQ(run.Go().reason, EndReason::Series);
  return visit.header + child.script;
}

class RecordedVisit : public ::testing::TestWithParam<Visit> {};

TEST_P(RecordedVisit, StillEndsInTheHighScoreList) {
  const Visit& visit = GetParam();
  if (std::getenv("PIMU_UPDATE_GOLDEN")) {
    std::ofstream(ScriptOf(visit), std::ios::binary) << Record(visit);
    GTEST_SKIP() << "wrote " << visit.script;
  }
  std::ifstream in(ScriptOf(visit), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  TempFolder folder;
  PrepareFolder(folder, visit);
  MachineOptions options = VisitOptions(visit);
  options.script = ParseScript(text.str());
  const ProgramRun run = RunProgramHeadless(folder.path(), options);
  EXPECT_EQ(run.end.reason, EndReason::Series)
      << "the game's timing changed: PIMU_UPDATE_GOLDEN=1 records the visit anew";
  EXPECT_NE(folder.Read("4_brimol.lst").find(visit.listed), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RecordedVisit, ::testing::ValuesIn(kVisits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimu::testing
