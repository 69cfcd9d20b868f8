/*
 * Plays a run's script, screenshots and time limit back into the machine. NextDue names the
 * earliest moment still waiting and Reach does everything due by then, with two indexes marking
 * how far the sorted script and shots have come; nothing is removed, and the indexes only move
 * forward.
 */
#include <algorithm>
#include <stdexcept>

#include "hosts/png/png_image.h"
#include "hosts/run_options.h"
#include "pc/machine_feed.h"

namespace pimu {
namespace {

class RunTimetable final : public Timetable {
 public:
  explicit RunTimetable(const RunOptions& options)
      : script_(options.script), shots_(options.shots), until_(options.until) {
    // Both indexes rely on sorted lists: a late event in front would hold back the earlier ones
    // behind it. Stable sorting keeps a press before a release at the same time.
    std::stable_sort(
        script_.begin(), script_.end(),
        [](const ScriptEvent& a, const ScriptEvent& b) { return a.seconds < b.seconds; });
    std::stable_sort(
        shots_.begin(), shots_.end(),
        [](const RunOptions::Shot& a, const RunOptions::Shot& b) { return a.seconds < b.seconds; });
  }

  VirtualTime NextDue() const override {
    VirtualTime due = kNever;
    if (nextScript_ < script_.size()) due = std::min(due, Seconds(script_[nextScript_].seconds));
    if (nextShot_ < shots_.size()) due = std::min(due, Seconds(shots_[nextShot_].seconds));
    if (until_) due = std::min(due, Seconds(*until_));
    return due;
  }

  void Reach(MachineFeed& m, VirtualTime now) override {
    ApplyScriptUpTo(m, now);
    TakeShotsUpTo(m, now);
    // Last, so that input and pictures due at the limit still count.
    if (until_ && now >= Seconds(*until_)) m.EndProgram(EndReason::Until);
  }

 private:
  void ApplyScriptUpTo(MachineFeed& m, VirtualTime now) {
    // Takes all that is due, not just one event, so a now that has passed several times loses
    // none.
    while (nextScript_ < script_.size() && Seconds(script_[nextScript_].seconds) <= now) {
      const ScriptEvent& e = script_[nextScript_++];
      switch (e.kind) {
        case ScriptEvent::Kind::Key:
          m.PushKey(e.key);
          break;
        case ScriptEvent::Kind::Move:
          m.MoveMouseTo(e.x, e.y);
          break;
        case ScriptEvent::Kind::Buttons:
          m.SetMouseButtons(e.buttons);
          break;
      }
    }
  }

  void TakeShotsUpTo(MachineFeed& m, VirtualTime now) {
    while (nextShot_ < shots_.size() && Seconds(shots_[nextShot_].seconds) <= now) {
      std::vector<std::uint32_t> rgb;
      m.screen().Render(rgb);
      // The index moves on before the write, so a failed picture is not tried again.
      const std::filesystem::path& file = shots_[nextShot_++].file;
      // A picture that cannot be written ends the run as an error, so the trace says so too.
      try {
        WritePng(file, m.screen().PresentedWidth(), m.screen().PresentedHeight(), rgb);
      } catch (const std::runtime_error&) {
        m.EndProgram(EndReason::Error, "Fehler beim Schreiben: " + file.string());
      }
    }
  }

  std::vector<ScriptEvent> script_;
  std::vector<RunOptions::Shot> shots_;
  std::optional<double> until_;
  std::size_t nextScript_ = 0;
  std::size_t nextShot_ = 0;
};

}  // namespace

std::unique_ptr<Timetable> MakeRunTimetable(const RunOptions& options) {
  return std::make_unique<RunTimetable>(options);
}

}  // namespace pimu
