#pragma once
// A whole program run on a copy of the game folder, with the launcher marker (no intro, no
// title loop) and a planned child at the mouse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/headless_game.h"
#include "tests/support/reactive_child.h"

namespace pimu::testing {

class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() { folder.CopyGameData(); }

  // Runs the program with the child; "!" keeps the music off, which the match does not need.
  // The program deletes the launcher marker when it finds it, so each visit puts it back.
  ProgramEnd Visit(ChildPlan plan, std::uint64_t seed = 1, double until = 3600,
                   std::string commandTail = "!") {
    folder.Write("Pimu.key", "");
    RunOptions options;
    options.seed = seed;
    options.until = until;
    options.commandTail = std::move(commandTail);
    options.touchScreen = touchScreen;
    run = std::make_unique<WholeRun>(folder.path(), options);
    child = std::make_unique<PlannedChild>(std::move(plan), run->game.board);
    run->machine.SetBackend(child.get());
    return run->Go();
  }

  std::vector<std::string> Events(std::string_view event) const {
    return TraceEvents(run->Trace(), event);
  }
  // The trace without time stamps, only the events named.
  std::vector<TraceEntry> Entries(std::initializer_list<std::string_view> events) const {
    std::vector<TraceEntry> out;
    for (const std::string& line : run->Trace()) {
      TraceEntry e = ParseTraceLine(line);
      for (std::string_view name : events) {
        if (e.event == name) out.push_back(e);
      }
    }
    return out;
  }
  // The situations Pimu spoke, in order.
  std::vector<long> Situations() const {
    std::vector<long> out;
    for (const TraceEntry& e : Entries({"speak"})) out.push_back(e.fields.at(0));
    return out;
  }

  bool touchScreen = false;  // the child taps a touch screen
  TempFolder folder;
  std::unique_ptr<WholeRun> run;
  std::unique_ptr<PlannedChild> child;
};

// The child's replies, one list per question situation.
inline std::map<int, std::deque<std::string>> Replies(
    std::initializer_list<std::pair<const int, std::deque<std::string>>> lists) {
  return {lists};
}

}  // namespace pimu::testing
