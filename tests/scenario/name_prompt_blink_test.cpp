// The name prompt's frame changes colour at every pass of its loop, far faster than a screen
// shows pictures. A window that looks at the machine once a display frame must still show both
// colours over time, as headless shots taken at any moment do.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hosts/check_schedule.h"
#include "hosts/picture_layout.h"
#include "hosts/shown_picture.h"
#include "tests/support/headless_game.h"

namespace pimu::testing {
namespace {

constexpr VirtualTime kDisplayFrame = kNanosPerSecond / 60;
// A pixel of the frame's top edge, and its two colours (white, light magenta).
constexpr int kFrameX = 60, kFrameY = 330;
constexpr std::uint32_t kWhite = 0xFFFFFF, kLightMagenta = 0xFF55FF;

// Takes and composes the picture as the window does, on the window's schedule, and counts the
// colours of the prompt's frame in what it would present.
class WindowsView final : public Backend {
 public:
  void OnTime(MachineFeed& m) override {
    VirtualTime now = m.Now();
    if (!schedule_.Due(now)) return;
    schedule_.Checked(now, kDisplayFrame);
    if (!shown_.Outdated(m)) return;
    shown_.Take(m);
    shown_.Compose(false);
    if (m.screen().RowText(20).find("Deine Name ?") == std::string::npos) return;
    ++colours[shown_.Frame()[kFrameY * kFrameWidth + kFrameX]];
  }
  std::map<std::uint32_t, int> colours;

 private:
  CheckSchedule schedule_;
  ShownPicture shown_;
};

TEST(NamePrompt, ItsFrameBlinksInWhatTheWindowPresents) {
  TempFolder folder;
  folder.CopyGameData();
  // A list that any series enters, and Esc on the title page: the high-score screen asks for
  // the child's name.
  std::string list;
  for (int place = 1; place <= 10; ++place) list += "Lena\r\n 9 \r\n 0 \r\n-32000 \r\n";
  folder.Write("4_brimol.lst", list);
  MachineOptions options;
  options.script = {ScriptEvent{4.0, ScriptEvent::Kind::Key, "\x1b"}};
  options.until = 20;
  WholeRun run(folder.path(), options);
  WindowsView window;
  run.machine.SetBackend(&window);
  run.Go();

  const int white = window.colours[kWhite], magenta = window.colours[kLightMagenta];
  // About six seconds of the prompt at 60 pictures a second: each colour in many of them.
  EXPECT_GT(white + magenta, 300);
  EXPECT_GT(white, 60);
  EXPECT_GT(magenta, 60);
}

}  // namespace
}  // namespace pimu::testing
