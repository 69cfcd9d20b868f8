// Whole runs of the program over the host loop, as the window runs it at 60 pictures a second,
// beside the same runs headless: the title comes at once, the name prompt's frame blinks in what
// the window shows, what the window draws from the parts presented is the game's picture at
// every present, and nothing the game does depends on the host.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/startup.h"
#include "drawing/screen_wipe.h"
#include "game_record/game.h"
#include "hosts/changed_parts.h"
#include "hosts/host_loop.h"
#include "hosts/main_entry.h"
#include "input/delay.h"
#include "tests/hosts/expected_frame.h"
#include "tests/hosts/fake_host.h"
#include "tests/support/headless_game.h"

namespace pimu::testing {
namespace {

constexpr VirtualTime kDisplayFrame = kNanosPerSecond / 60;
// The window's cadence on a 60 Hz display.
constexpr HostPace kWindowPace{kDisplayFrame, 400'000'000, kDisplayFrame};

// The program in a game folder over the host loop and a fake window.
struct WindowVisit {
  WindowVisit(const std::filesystem::path& folder, RunOptions options)
      : host(new FakeHost(true, kWindowPace)),
        loop(std::unique_ptr<HostPort>(host), {}),
        options_(Prepare(folder, std::move(options))),
        machine(options_, &loop, MakeRunTimetable(options_)),
        game(machine) {}

  ProgramEnd Go() {
    return Go([](Game& game) { RunProgram(game); });
  }
  // Runs only part of the game, from the machine's start.
  ProgramEnd Go(const std::function<void(Game&)>& part) {
    ProgramEnd end = RunUntilEnd(machine, [&](Machine&) { part(game); });
    loop.Finish(FeedOf(machine));
    return end;
  }

  // Checks at every present that the frame drawn from the parts presented is the whole picture
  // of the game at that moment; counts the presents that were not.
  void CheckEveryPresent(std::function<void(const FakeHost&)> also = {}) {
    host->onPresent = [this, also](const std::vector<std::uint32_t>& drawn, VirtualTime) {
      ++checked;
      if (drawn != ExpectedFrame(machine)) ++wrong;
      if (also) also(*host);
    };
  }
  int checked = 0, wrong = 0;

  FakeHost* host;  // owned by the loop
  HostLoop loop;

 private:
  static RunOptions Prepare(const std::filesystem::path& folder, RunOptions options) {
    options.gameFolder = folder;
    options.keepTraceLines = true;
    return options;
  }
  RunOptions options_;

 public:
  Machine machine;
  Game game;
};

RunOptions Until(double seconds) {
  RunOptions options;
  options.until = seconds;
  return options;
}

TEST(WindowVisit, TheTitleComesAtOnceAndTheRunIsTheHeadlessOne) {
  TempFolder windowFolder, headlessFolder;
  windowFolder.CopyGameData();
  headlessFolder.CopyGameData();
  WindowVisit window(windowFolder.path(), Until(6));
  window.Go();
  ProgramRun headless = RunProgramHeadless(headlessFolder.path(), Until(6));

  // The calibration's two seconds pass before the first sound and picture, and take no wall
  // time; the title picture comes a moment after the music's first note.
  ASSERT_TRUE(window.host->firstLitWall);
  EXPECT_LT(*window.host->firstLitWall, 100'000'000);
  EXPECT_LT(window.host->wall, 4'200'000'000);
  EXPECT_GT(window.host->wall, 3'000'000'000);
  ASSERT_EQ(TraceEvents(headless.trace, "calibrate").size(), 1u);
  EXPECT_EQ(window.machine.TraceLines(), headless.trace);
}

// The name prompt's frame changes colour at every pass of its loop, far faster than a screen
// shows pictures; the window still shows both colours over time, as headless shots taken at
// any moment do, and not one of them only. The flipping frame is no news the window hurries
// for: it wakes it no more often than a still picture would, and a letter the child types comes
// with the next picture all the same.
TEST(WindowVisit, TheNamePromptsFrameBlinksInWhatTheWindowPresents) {
  TempFolder folder;
  folder.CopyGameData();
  // A list that any series enters, and Esc on the title page: the high-score screen asks for
  // the child's name, from about 12 s on.
  std::string list;
  for (int place = 1; place <= 10; ++place) list += "Lena\r\n 9 \r\n 0 \r\n-32000 \r\n";
  folder.Write("4_brimol.lst", list);
  RunOptions options = Until(22);
  options.script = {ScriptEvent{4.0, ScriptEvent::Kind::Key, "\x1b"}};
  WindowVisit window(folder.path(), options);
  // The child types an L at 18 s of the window's wall clock (the calibration took none of it).
  constexpr std::int64_t kTypedAt = 18'000'000'000;
  window.host->handActs = {{kTypedAt, [](HostInput& hand) { hand.Keys("L"); }}};
  // The title music plays on under the prompt.
  window.host->withSound = true;
  // A pixel of the frame's top edge, in the pictures presented while the prompt is up.
  constexpr int kFrameX = 60, kFrameY = 330;
  constexpr std::uint32_t kWhite = 0xFFFFFF, kLightMagenta = 0xFF55FF;
  std::map<std::uint32_t, int> colours;
  std::vector<std::uint32_t> seen;  // the colour in each picture, in order
  VirtualTime promptFrom = -1, promptTo = -1;
  int sleepsFrom = 0, sleepsTo = 0;  // the window's waits so far, at the first and last picture
  std::optional<std::int64_t> letterShownAt;
  window.host->onPresent = [&](const std::vector<std::uint32_t>& frame, VirtualTime now) {
    const Screen& screen = window.machine.screen();
    if (screen.RowText(20).find("Deine Name ?") == std::string::npos) return;
    if (promptFrom < 0) {
      promptFrom = now;
      sleepsFrom = window.host->sleeps;
    }
    promptTo = now;
    sleepsTo = window.host->sleeps;
    const std::uint32_t colour = frame[kFrameY * kFrameWidth + kFrameX];
    ++colours[colour];
    seen.push_back(colour);
    if (!letterShownAt && screen.RowText(22).find('L') != std::string::npos) {
      letterShownAt = window.host->wall;
    }
  };
  window.Go();

  const int white = colours[kWhite], magenta = colours[kLightMagenta];
  EXPECT_EQ(white + magenta, static_cast<int>(seen.size()));
  // Several seconds of the prompt: each colour in many pictures.
  EXPECT_GT(white, 20);
  EXPECT_GT(magenta, 20);
  // And the colour changes often, not in long stretches of one.
  int changes = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1];
  EXPECT_GT(changes, static_cast<int>(seen.size()) / 4);
  // At the pace of a still picture's looks (ten a second), not at the display's 60.
  ASSERT_GT(promptTo - promptFrom, 5 * kNanosPerSecond);
  EXPECT_LE(static_cast<double>(seen.size()) / ToSeconds(promptTo - promptFrom), 15.0);
  // And the window wakes for little more than the looks at a still picture and the flips shown,
  // ten a second each.
  EXPECT_LE(static_cast<double>(sleepsTo - sleepsFrom) / ToSeconds(promptTo - promptFrom), 24.0);
  ASSERT_TRUE(letterShownAt) << "the typed letter never came on the screen";
  EXPECT_LE(*letterShownAt - kTypedAt, 2 * kDisplayFrame);
}

// A wipe over a full page: what the window draws from the parts is the picture at every present,
// and each present hands on the strips the outlines changed, not the boxes they frame.
TEST(WindowVisit, AWipeIsPresentedAsItsStripsAndShownWhole) {
  TempFolder folder;
  folder.CopyGameData();
  WindowVisit window(folder.path(), Until(10));
  bool wiping = false;
  long long largest = 0;
  int wipePresents = 0;
  window.CheckEveryPresent([&](const FakeHost& host) {
    if (!wiping) return;
    ++wipePresents;
    EXPECT_FALSE(host.parts.empty()) << "a whole frame while wiping";
    largest = std::max(largest, PartsArea(host.parts));
  });
  window.Go([&](Game& game) {
    window.machine.SetScreenMode(12);
    game.screen.DrawLine(0, 0, 639, 479, 9, LineForm::FilledBox);
    Delay(game, 20);
    wiping = true;
    ScreenWipe(game);
    wiping = false;
    Delay(game, 20);
  });

  EXPECT_EQ(window.wrong, 0) << "of " << window.checked << " presents";
  // About a second at 60 pictures a second, each some six outlines.
  EXPECT_GT(wipePresents, 30);
  EXPECT_LT(largest, kFrameWidth * kFrameHeight / 5);
  EXPECT_EQ(window.host->shown, std::vector<std::uint32_t>(kFrameWidth * kFrameHeight, 0));
}

// A child at the window who moves and clicks and types at any moment, through the title pages
// and their wipes to Pimu's lesson with its falling discs: every frame drawn from the parts
// presented is the game's picture then.
TEST(WindowVisit, WhatTheWindowDrawsFromThePartsIsThePictureAtEveryPresent) {
  TempFolder folder;
  folder.CopyGameData();
  WindowVisit window(folder.path(), Until(130));
  std::mt19937 random(24);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (double at = 3; at < 130; at += 0.05 + pick(40) / 100.0) {
    const int x = pick(kFrameWidth), y = pick(kFrameHeight);
    switch (pick(6)) {
      case 0:
        window.host->acts.push_back({at, [](HostInput& in) { in.Keys(" "); }});
        break;
      case 1:
      case 2:
        window.host->acts.push_back({at, [](HostInput& in) { in.Buttons(1); }});
        window.host->acts.push_back({at + 0.03, [](HostInput& in) { in.Buttons(0); }});
        break;
      default:
        window.host->acts.push_back({at, [x, y](HostInput& in) { in.PointerAt(x, y); }});
        break;
    }
  }
  std::sort(window.host->acts.begin(), window.host->acts.end(),
            [](const FakeHost::Act& a, const FakeHost::Act& b) { return a.seconds < b.seconds; });
  window.CheckEveryPresent();
  window.Go();

  EXPECT_EQ(window.wrong, 0) << "of " << window.checked << " presents";
  EXPECT_GT(window.checked, 300);
  // The child got as far as the discs Pimu drops to show how.
  EXPECT_FALSE(TraceEvents(window.machine.TraceLines(), "drop").empty());
}

}  // namespace
}  // namespace pimu::testing
