// The loop that the window and the page run, over a fake host with a fake wall clock: what the
// hand does reaches the game, what the game shows reaches the host, and virtual time keeps to
// the wall clock.
#include "hosts/host_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_backend.h"
#include "hosts/main_entry.h"
#include "tests/hosts/fake_host.h"
#include "tests/support/temp_folder.h"

namespace pimu {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

using testing::FakeHost;

// The pixel inside the arrow whose tip is at (x, y).
std::uint32_t InsideArrowAt(const std::vector<std::uint32_t>& frame, int x, int y) {
  return frame[static_cast<std::size_t>(y + 5) * kFrameWidth + x + 2];
}

// A game that shows the pointer on a black screen and waits, reading the mouse and the keys every
// millisecond, until seconds of virtual time have passed.
struct WaitingGame {
  int presses = 0;
  std::vector<std::string> keys;

  void operator()(Machine& m) {
    m.SetScreenMode(12);
    m.MouseReset();
    m.MouseShowPointer(true);
    int x = 0, y = 0, buttons = 0, before = 0;
    for (;;) {
      m.Advance(1'000'000);
      m.MouseRead(x, y, buttons);
      if ((buttons & 1) && !(before & 1)) ++presses;
      before = buttons;
      for (std::string key = m.PollKey(); !key.empty(); key = m.PollKey()) keys.push_back(key);
    }
  }
};

struct LoopRun {
  explicit LoopRun(double seconds, bool placesPointer = true)
      : host(new FakeHost(placesPointer)),
        loop(std::unique_ptr<HostPort>(host), {}),
        machine(Options(seconds), &loop, MakeRunTimetable(Options(seconds))) {}

  static RunOptions Options(double seconds) {
    RunOptions options;
    options.until = seconds;
    return options;
  }
  ProgramEnd Go() {
    ProgramEnd end = RunUntilEnd(machine, std::ref(game));
    loop.Finish(FeedOf(machine));
    return end;
  }

  FakeHost* host;  // owned by the loop
  HostLoop loop;
  Machine machine;
  WaitingGame game;
};

TEST(HostLoop, APointerTheHandMovesIsShownWhereItIsNow) {
  LoopRun run(1);
  // What the host shows a moment after the move, long before the last look at the end.
  std::vector<std::uint32_t> seen;
  run.host->acts = {{0.2, [](HostInput& in) { in.PointerAt(320, 240); }},
                    {0.4, [](HostInput& in) { in.PointerAt(420, 290); }},
                    {0.6, [&](HostInput&) { seen = run.host->shown; }}};
  run.Go();
  EXPECT_EQ(FeedOf(run.machine).MouseX(), 420);
  EXPECT_EQ(FeedOf(run.machine).MouseY(), 290);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(InsideArrowAt(seen, 420, 290), kWhite);
  EXPECT_NE(InsideArrowAt(seen, 320, 240), kWhite);
}

// Coming over the picture never makes the game's pointer jump where the host can place the
// system pointer onto it; a page, which cannot, brings the game's pointer to the system one.
TEST(HostLoop, ThePointerComingOverThePictureMeetsTheGamesPointer) {
  struct Case {
    const char* host;
    bool placesPointer;
    int gameX, gameY;
    std::optional<std::pair<int, int>> placedAt;
  };
  const Case cases[] = {
      {"window", true, 320, 240, std::pair{320, 240}},
      {"page", false, 100, 60, std::nullopt},
  };
  for (const Case& c : cases) {
    LoopRun run(0.5, c.placesPointer);
    run.host->acts = {{0.2, [](HostInput& in) { in.PointerAt(100, 60); }}};
    run.Go();
    EXPECT_EQ(FeedOf(run.machine).MouseX(), c.gameX) << c.host;
    EXPECT_EQ(FeedOf(run.machine).MouseY(), c.gameY) << c.host;
    EXPECT_EQ(run.host->placedAt, c.placedAt) << c.host;
  }
}

TEST(HostLoop, AClickQuickerThanTheGameLooksIsSeenOnce) {
  LoopRun run(0.5);
  run.host->acts = {{0.2, [](HostInput& in) {
                       in.Buttons(1);
                       in.Buttons(0);
                     }}};
  run.Go();
  EXPECT_EQ(run.game.presses, 1);
}

TEST(HostLoop, AnExtendedKeyIsOneKeyAndTextOneKeyACharacter) {
  LoopRun run(0.5);
  run.host->acts = {{0.1, [](HostInput& in) { in.Keys(std::string("\0;", 2)); }},
                    {0.2, [](HostInput& in) { in.Keys("ab"); }}};
  run.Go();
  EXPECT_EQ(run.game.keys, (std::vector<std::string>{std::string("\0;", 2), "a", "b"}));
}

TEST(HostLoop, VirtualTimeKeepsToTheWallClockAndAStillPictureIsShownOnce) {
  LoopRun run(2);
  run.Go();
  EXPECT_GE(run.host->wall, 1'950'000'000);
  EXPECT_LE(run.host->wall, 2'050'000'000);
  // The black screen with the pointer, and the last look at the end.
  EXPECT_LE(run.host->presents, 2);
}

// Until something is shown or heard (the calibration's black, silent seconds) the game runs as
// fast as it can; from the first picture or sound on it keeps to the wall clock.
TEST(HostLoop, TheStartBeforeAnythingIsShownOrHeardRunsUnpaced) {
  struct Case {
    const char* first;
    std::function<void(Machine&)> show;
  };
  const Case cases[] = {
      {"picture", [](Machine& m) { m.screen().DrawLine(10, 10, 90, 90, 14, LineForm::FilledBox); }},
      // A picture that takes the old computer longer to draw than a slice.
      {"slow_picture",
       [](Machine& m) { m.screen().DrawLine(0, 0, 639, 479, 14, LineForm::FilledBox); }},
      {"sound", [](Machine& m) { m.SoundTone(440, 9); }},
      // The title after the music's first note: the picture comes at once, the note with it.
      {"sound_then_picture",
       [](Machine& m) {
         m.PlayMusic("MBL4c");
         m.Advance(30'000'000);
         m.screen().DrawLine(10, 10, 90, 90, 14, LineForm::FilledBox);
       }},
      {"pointer", [](Machine& m) { m.MouseShowPointer(true); }},
  };
  for (const Case& c : cases) {
    auto* host = new FakeHost();
    HostLoop loop(std::unique_ptr<HostPort>(host), {});
    const RunOptions options = LoopRun::Options(3);
    Machine machine(options, &loop, MakeRunTimetable(options));
    RunUntilEnd(machine, [&](Machine& m) {
      m.SetScreenMode(12);
      m.MouseReset();
      // Black and silent, drawing black now and then, as the start does.
      while (m.NowSeconds() < 2) {
        m.screen().DrawLine(0, 0, 20, 20, 0, LineForm::FilledBox);
        m.Advance(1'000'000);
      }
      c.show(m);
      for (;;) m.Advance(1'000'000);
    });
    loop.Finish(FeedOf(machine));
    // Paced from the first sight on: from the sound alone at 2 s, from the picture at 2.03 s
    // when it follows the sound.
    const std::int64_t paced =
        std::string(c.first) == "sound_then_picture" ? 970'000'000 : 1'000'000'000;
    EXPECT_GE(host->wall, paced - 50'000'000) << c.first;
    EXPECT_LE(host->wall, paced + 50'000'000) << c.first;
    if (std::string(c.first) != "sound") {
      ASSERT_TRUE(host->firstLitWall) << c.first;
      EXPECT_LE(*host->firstLitWall, 20'000'000) << c.first;
    }
  }
}

// The window's cadence on a 60 Hz display: one look a frame while the picture changes, up to
// ten a second while nothing happens.
constexpr HostPace kWindowPace{kNanosPerSecond / 60, 400'000'000, kNanosPerSecond / 60};

// Music in the background for all of a test: three whole notes of four seconds.
constexpr const char* kLongMusic = "MB T60 L1 CDE";

// While sound plays as while it is quiet: the sound device is always a buffer and more ahead,
// and the wall clock keeps up with the game to within its longest slice.
TEST(HostLoop, AGameWaitingOnAStillPictureWakesTheHostTwoOrThreeTimesASecond) {
  for (bool sound : {false, true}) {
    auto* host = new FakeHost(true, kWindowPace);
    host->withSound = sound;
    HostLoop loop(std::unique_ptr<HostPort>(host), {});
    const RunOptions options = LoopRun::Options(5);
    Machine machine(options, &loop, MakeRunTimetable(options));
    RunUntilEnd(machine, [sound](Machine& m) {
      if (sound) m.PlayMusic(kLongMusic);
      WaitingGame{}(m);
    });
    loop.Finish(FeedOf(machine));
    EXPECT_GE(host->wall, 5'000'000'000 - kWindowPace.idleSlice -
                              (sound ? FakeHost::kSoundLead : 0) - kWindowPace.slice)
        << sound;
    EXPECT_LE(host->sleeps, 5 * 4) << sound;
    EXPECT_EQ(host->starved, 0) << sound;
  }
}

// A picture that changes all the time (a wipe's rings, one every 2 ms) is shown at every frame
// of the display, although the host's sleeps end a little late by varying amounts, as real ones
// do: in the window, whose looks come once a frame, with one wake a frame (a picture due a
// fraction of a millisecond after the look goes out with it rather than after a wake of its
// own); on the page, whose looks come every 10 ms, with no more pictures than frames.
constexpr HostPace kPagePace{10'000'000, 100'000'000, 16'000'000};

TEST(HostLoop, AMovingPictureIsShownEveryFrameWithOneWakeAFrame) {
  struct Host {
    const char* name;
    HostPace pace;
    int fewestPresents, mostPresents;  // in two seconds
    bool oneWakeAFrame;
  };
  const Host hosts[] = {{"window", kWindowPace, 114, 120, true},
                        {"page", kPagePace, 90, 125, false}};
  for (const Host& h : hosts) {
    for (bool sound : {false, true}) {
      auto* host = new FakeHost(true, h.pace);
      host->withSound = sound;
      host->lateWakes = {0, 300'000, 1'200'000, 600'000, 100'000, 900'000, 50'000};
      int presentsFrom = 0, sleepsFrom = 0;
      host->onPresent = [&](const std::vector<std::uint32_t>&, VirtualTime now) {
        if (now < 1'000'000'000) {
          presentsFrom = host->presents;
          sleepsFrom = host->sleeps;
        }
      };
      HostLoop loop(std::unique_ptr<HostPort>(host), {});
      const RunOptions options = LoopRun::Options(3);
      Machine machine(options, &loop, MakeRunTimetable(options));
      RunUntilEnd(machine, [sound](Machine& m) {
        if (sound) m.PlayMusic(kLongMusic);
        m.SetScreenMode(12);
        // Each pass of 200 rings in a colour of its own, so every ring changes pixels.
        for (int n = 0;; ++n) {
          const int ring = n % 200;
          m.screen().DrawLine(ring, ring, 639 - ring, 479 - ring, 1 + n / 200 % 15, LineForm::Box);
          m.Advance(2'000'000);
        }
      });
      loop.Finish(FeedOf(machine));
      // Two seconds, from the first present after 1 s on.
      const std::string name = std::string(h.name) + (sound ? " with sound" : "");
      const int presents = host->presents - presentsFrom;
      const int sleeps = host->sleeps - sleepsFrom;
      EXPECT_GE(presents, h.fewestPresents) << name;
      EXPECT_LE(presents, h.mostPresents) << name;
      if (h.oneWakeAFrame) {
        EXPECT_LE(sleeps, presents + 6) << name;
      }
      EXPECT_EQ(host->starved, 0) << name;
    }
  }
}

// Moments early, in the middle and late in a long slice between looks.
constexpr VirtualTime kInALongSlice[] = {3'204'000'000, 3'400'000'000, 3'596'000'000};

// The pointer on a black screen, still until at; then what comes, and waiting on.
void StillUntilThen(Machine& m, VirtualTime at, const std::function<void(Machine&)>& then) {
  m.SetScreenMode(12);
  m.MouseReset();
  m.MouseShowPointer(true);
  while (m.Now() < at) m.Advance(1'000'000);
  then(m);
  for (;;) m.Advance(1'000'000);
}

// The game waits long between looks on a still picture; the first thing it draws (or the first
// move of its pointer) after that is shown at its own time by the clock the game keeps to, not
// up to a long slice early, quiet or with sound.
TEST(HostLoop, AChangeAfterAStillStretchIsShownInItsOwnTime) {
  struct Change {
    const char* what;
    std::function<void(Machine&)> make;
    std::function<bool(const std::vector<std::uint32_t>&)> shown;
  };
  const Change changes[] = {
      // A small box: a big one takes the old computer a while to draw.
      {"box", [](Machine& m) { m.screen().DrawLine(548, 428, 552, 432, 14, LineForm::FilledBox); },
       [](const std::vector<std::uint32_t>& frame) { return frame[430 * kFrameWidth + 550] != 0; }},
      {"pointer", [](Machine& m) { m.MouseSetPosition(300, 200); },
       [](const std::vector<std::uint32_t>& frame) {
         return InsideArrowAt(frame, 300, 200) == kWhite;
       }},
  };
  for (const Change& change : changes) {
    for (bool sound : {false, true}) {
      for (VirtualTime at : kInALongSlice) {
        auto* host = new FakeHost(true, kWindowPace);
        host->withSound = sound;
        std::optional<VirtualTime> shownBy;
        host->onPresent = [&](const std::vector<std::uint32_t>& frame, VirtualTime) {
          if (!shownBy && change.shown(frame)) shownBy = host->ClockAt();
        };
        HostLoop loop(std::unique_ptr<HostPort>(host), {});
        const RunOptions options = LoopRun::Options(4);
        Machine machine(options, &loop, MakeRunTimetable(options));
        RunUntilEnd(machine, [&](Machine& m) {
          if (sound) m.PlayMusic(kLongMusic);
          StillUntilThen(m, at, change.make);
        });
        loop.Finish(FeedOf(machine));
        const std::string name =
            std::string(change.what) + (sound ? " with sound at " : " at ") + std::to_string(at);
        ASSERT_TRUE(shownBy) << name;
        EXPECT_GE(*shownBy, at - kWindowPace.slice) << name;
        EXPECT_LE(*shownBy, at + kWindowPace.frameInterval) << name;
        EXPECT_EQ(host->starved, 0) << name;
      }
    }
  }
}

// A sound that starts while the game is far ahead of the wall clock: until the device tells
// where it stands, the game does not wait by the wall clock so long that the device runs dry.
TEST(HostLoop, ASoundStartingAfterAQuietStretchNeverRunsDry) {
  for (VirtualTime at : kInALongSlice) {
    auto* host = new FakeHost(true, kWindowPace);
    host->withSound = true;
    HostLoop loop(std::unique_ptr<HostPort>(host), {});
    const RunOptions options = LoopRun::Options(4);
    Machine machine(options, &loop, MakeRunTimetable(options));
    RunUntilEnd(machine, [at](Machine& m) {
      StillUntilThen(m, at, [](Machine& g) { g.PlayMusic(kLongMusic); });
    });
    loop.Finish(FeedOf(machine));
    EXPECT_EQ(host->starved, 0) << at;
  }
}

// A game that shows the pointer and waits for an answer: a key or a click lights a box.
void AnsweringGame(Machine& m) {
  m.SetScreenMode(12);
  m.MouseReset();
  m.MouseShowPointer(true);
  int x = 0, y = 0, buttons = 0;
  for (;;) {
    m.Advance(1'000'000);
    m.MouseRead(x, y, buttons);
    if (!m.PollKey().empty() || buttons != 0) {
      m.screen().DrawLine(500, 400, 600, 460, 14, LineForm::FilledBox);
    }
  }
}

// While the game waits long between looks, the hand's key, click or motion still shows within
// a display frame, not at the end of the wait.
TEST(HostLoop, TheHandIsAnsweredAtOnceWhileTheGameWaitsLong) {
  struct Case {
    const char* hand;
    std::function<void(HostInput&)> act;
    std::function<bool(const std::vector<std::uint32_t>&)> answered;
  };
  auto boxLit = [](const std::vector<std::uint32_t>& frame) {
    return frame[430 * kFrameWidth + 550] != 0;
  };
  const Case cases[] = {
      {"key", [](HostInput& in) { in.Keys("j"); }, boxLit},
      {"click", [](HostInput& in) { in.Buttons(1); }, boxLit},
      {"motion", [](HostInput& in) { in.PointerAt(420, 290); },
       [](const std::vector<std::uint32_t>& frame) {
         return InsideArrowAt(frame, 420, 290) == kWhite;
       }},
  };
  // In the middle of a long wait.
  constexpr std::int64_t kActWall = 3'030'000'000;
  for (const Case& c : cases) {
    // Where the host cannot place its pointer, motion brings the game's pointer to it.
    auto* host = new FakeHost(false, kWindowPace);
    host->handActs = {{kActWall, c.act}};
    std::optional<std::int64_t> answeredAt;
    host->onPresent = [&](const std::vector<std::uint32_t>& frame, VirtualTime) {
      if (!answeredAt && c.answered(frame)) answeredAt = host->wall;
    };
    HostLoop loop(std::unique_ptr<HostPort>(host), {});
    const RunOptions options = LoopRun::Options(4);
    Machine machine(options, &loop, MakeRunTimetable(options));
    RunUntilEnd(machine, AnsweringGame);
    loop.Finish(FeedOf(machine));
    ASSERT_TRUE(answeredAt) << c.hand;
    EXPECT_GE(*answeredAt, kActWall) << c.hand;
    EXPECT_LE(*answeredAt - kActWall, 20'000'000) << c.hand;
  }
}

TEST(HostLoop, ClosingTheWindowEndsTheProgramAsBothButtonsDo) {
  LoopRun run(5);
  run.host->acts = {{0.3, [](HostInput& in) { in.Close(); }}};
  ProgramEnd end = run.Go();
  EXPECT_EQ(end.reason, EndReason::Buttons);
  EXPECT_LT(run.machine.NowSeconds(), 0.5);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// --audio writes the same file whether the game ran in a window or headless.
TEST(HostLoop, TheAudioFileIsTheHeadlessOne) {
  testing::TempFolder folder;
  auto play = [](Machine& m) {
    m.SoundTone(440, 9);
    m.PlayMusic("T120 L8 CDEG");
    for (;;) m.Advance(10'000'000);
  };
  auto record = [&](Backend& backend) {
    Machine machine(LoopRun::Options(3), &backend, MakeRunTimetable(LoopRun::Options(3)));
    RunUntilEnd(machine, play);
    backend.Finish(FeedOf(machine));
  };
  HostLoop loop(std::make_unique<FakeHost>(true), folder.path() / "window.wav");
  record(loop);
  std::unique_ptr<Backend> headless = MakeHeadlessBackend(folder.path() / "headless.wav");
  record(*headless);
  std::string window = ReadBytes(folder.path() / "window.wav");
  EXPECT_GT(window.size(), 1000u);
  EXPECT_EQ(window, ReadBytes(folder.path() / "headless.wav"));
}

}  // namespace
}  // namespace pimu
