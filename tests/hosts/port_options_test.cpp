// The port's own options, the command tail the game sees, and the limit of a run without window.
#include "hosts/port_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/main_entry.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_folder.h"

namespace pimu {
namespace {

TEST(PortOptions, PortOptionsAreTakenOutAndTheRestFormsTheTail) {
  PortOptions o = ParsePortOptions(
      {"--headless", "/speed", "--seed", "7", "--time", "23:59:58", "!", "--no-mouse", "p"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.machine.commandTail, "/speed ! p");
  EXPECT_EQ(o.machine.seed, 7u);
  EXPECT_EQ(o.machine.startTimeOfDay, 86398);
  EXPECT_FALSE(o.machine.mousePresent);
  // The game sees the tail with leading blanks removed and a-z upper-cased.
  RunOptions m;
  m.commandTail = "  /speed \x84p";
  EXPECT_EQ(Machine(m).CommandLine(), "/SPEED \x84P");
}

TEST(PortOptions, OnlyAHeadlessRunGetsTheHourLimitByDefault) {
  struct Case {
    std::vector<std::string> args;
    std::optional<double> until;
  };
  for (const Case& c : {Case{{"--headless"}, 3600.0}, Case{{"--headless", "--until", "5"}, 5.0},
                        Case{{"--until", "2.5"}, 2.5}, Case{{}, std::nullopt}}) {
    EXPECT_EQ(ParsePortOptions(c.args).machine.until, c.until) << c.args.size();
  }
}

TEST(PortOptions, BadValuesAreRefused) {
  for (std::vector<std::string> args :
       std::vector<std::vector<std::string>>{{"--until", "nan"},
                                             {"--until", "inf"},
                                             {"--until", "-1"},
                                             {"--until"},
                                             {"--shot", "nan:a.png"},
                                             {"--shot", "1"},
                                             {"--time", "24:00:00"},
                                             {"--seed", "x"},
                                             {"--scale", "0"},
                                             {"--until", ""},
                                             {"--until", " 5"},
                                             {"--shot", ":x.png"},
                                             {"--script", std::filesystem::temp_directory_path()},
                                             {"--bogus"}}) {
    EXPECT_THROW(ParsePortOptions(args), OptionError) << args[0] << " " << args.back();
  }
}

// A script that never ends (a device) or is far too large is refused after reading just past the
// limit, naming the file and the limit, before the game starts.
TEST(PortOptions, AnEndlessScriptIsRefusedAtItsLimit) {
  const auto start = std::chrono::steady_clock::now();
  try {
    ParsePortOptions({"--headless", "--script", "/dev/zero"});
    ADD_FAILURE() << "an endless script was taken";
  } catch (const OptionError& e) {
    EXPECT_EQ(std::string(e.what()), "--script: Datei zu groß (mehr als 1 MB): /dev/zero");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// The game's own files in its folder, and anything in a closed folder, are no place for what
// the port writes or reads.
TEST(PortOptions, OptionsNamingTheGamesOwnFilesAreRefused) {
  const std::filesystem::path game = std::filesystem::temp_directory_path() / "pimu_game";
  const std::filesystem::path kept = "/kept";
  struct Case {
    std::vector<std::string> args;
    bool refused;
  };
  const std::string g = game.string();
  for (const Case& c : {
           Case{{"--trace", g + "/4_brimol.lst"}, true},
           Case{{"--trace", g + "/../pimu_game/4_BRIMOL.LST"}, true},
           Case{{"--audio", g + "/Pimu.par"}, true},
           Case{{"--shot", "1:" + g + "/TON_4BR/say_0301.ton"}, true},
           Case{{"--trace", g + "/4_brimol.bak"}, true},
           Case{{"--trace", g + "/Pimu.par.defekt-2"}, true},
           Case{{"--trace", g + "/pimu.trace"}, false},
           Case{{"--trace", "/kept/x.trace"}, true},
           Case{{"--folder", "/kept/sub"}, true},
           Case{{"--trace", "/pimu.trace"}, false},
           Case{{"--shot", "2:/shots/a.png", "--audio", "/a.wav"}, false},
       }) {
    PortOptions o = ParsePortOptions(c.args);
    std::optional<std::string> why = RefusedPortPath(o, game, {kept});
    EXPECT_EQ(why.has_value(), c.refused) << c.args.back();
    if (why) {
      EXPECT_EQ(why->rfind(c.args.front() + ": ", 0), 0u) << *why;
    }
  }
}

// Refused: the game does not start, the message is on the text screen and on the terminal, and
// the list is as it was.
TEST(RunMain, ARefusedPathLeavesTheListAsItWas) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pimu_refused_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string list = (folder / "4_brimol.lst").string();
  std::ofstream(list, std::ios::binary) << "the list";
  bool gameRan = false;
  testing::MainRun run =
      testing::RunMainWith({"pimu", "--headless", "--folder", folder.string(), "--trace", list},
                           [&](Machine&) { gameRan = true; });
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(gameRan);
  EXPECT_NE(run.err.find("--trace: " + list + " gehört zu den Dateien des Spiels"),
            std::string::npos)
      << run.err;
  std::ifstream in(list, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the list");
  std::filesystem::remove_all(folder);
}

TEST(RunMain, WithoutAWindowTheRunStopsAfterAnHourToo) {
  // Built without a desktop backend, a run without --headless still runs headless.
  double reached = 0;
  double seconds = 0;
  char name[] = "pimu";
  char* argv[] = {name, nullptr};
  int status = RunMain(
      1, argv,
      [&](Machine& m) {
        // A game that would wait two hours for its player.
        for (int second = 0; second < 7200; ++second) {
          reached = m.NowSeconds();
          m.Advance(kNanosPerSecond);
        }
        seconds = m.NowSeconds();
      },
      nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(reached, kHeadlessLimitSeconds - 1);  // the last second began, and the limit ended it
  EXPECT_EQ(seconds, 0);
}

TEST(RunMain, DrawingLeftAtTheEndDoesNotEndTheProgramAgain) {
  // The game draws and ends just before the limit; the drawing's time runs past it while the
  // sound is written out.
  testing::TempFolder folder;
  std::filesystem::path wav = folder.path() / "end.wav";
  std::string audio = wav.string();
  char name[] = "pimu", headless[] = "--headless", audioOption[] = "--audio", until[] = "--until",
       one[] = "1";
  char* argv[] = {name, headless, audioOption, audio.data(), until, one, nullptr};
  int status = RunMain(
      6, argv,
      [](Machine& m) {
        m.Advance(Seconds(0.999));
        m.SetScreenMode(12);
        m.screen().DrawLine(0, 0, 639, 479, 7, LineForm::FilledBox);
        m.EndProgram(EndReason::Error, "Datei nicht gefunden: Pimu_INI.TOK");
      },
      nullptr);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(std::filesystem::exists(wav));
}

TEST(RunMain, OnlyAnEndWithAMessageIsKeptInTheWindow) {
  // A window backend that notes what it was asked to keep.
  struct KeepingBackend final : Backend {
    std::vector<std::string>* kept;
    int* finished;
    void OnTime(MachineFeed&) override {}
    void KeepShown(MachineFeed& m, const ProgramEnd& end) override {
      EXPECT_EQ(*finished, 0);  // before the window goes
      EXPECT_EQ(m.screen().Mode(), 0);
      kept->push_back(end.message);
    }
    void Finish(MachineFeed&) override { ++*finished; }
  };
  struct Case {
    EndReason reason;
    const char* message;
    int status;
    bool kept;
  };
  for (Case c : {Case{EndReason::Error, "Datei nicht gefunden: Pimu_INI.TOK", 1, true},
                 Case{EndReason::Setup, "Parameter File PIMU.PAR ist vorbereitet", 0, true},
                 Case{EndReason::Setup, "", 0, false}, Case{EndReason::Escape, "", 0, false},
                 Case{EndReason::Buttons, "", 0, false}, Case{EndReason::Series, "", 0, false}}) {
    std::vector<std::string> kept;
    int finished = 0;
    char name[] = "pimu";
    char* argv[] = {name, nullptr};
    int status = RunMain(
        1, argv,
        [&](Machine& m) {
          m.SetScreenMode(0);
          m.EndProgram(c.reason, c.message);
        },
        [&](const PortOptions&) {
          auto backend = std::make_unique<KeepingBackend>();
          backend->kept = &kept;
          backend->finished = &finished;
          return backend;
        });
    EXPECT_EQ(status, c.status) << c.message;
    EXPECT_EQ(kept, c.kept ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << EndReasonName(c.reason);
    EXPECT_EQ(finished, 1);
  }
}

// Runs RunMain with the given port options and a game that waits two virtual seconds.
int RunWith(std::vector<std::string> args) {
  args.insert(args.begin(), "pimu");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return RunMain(
      static_cast<int>(args.size()), argv.data(),
      [](Machine& m) {
        m.SetScreenMode(12);
        m.Advance(Seconds(2));
      },
      nullptr);
}

TEST(RunMain, ATraceThatCannotBeWrittenEndsTheRunWithStatus1) {
  EXPECT_EQ(RunWith({"--headless", "--trace", "/dev/full"}), 1);
}

TEST(RunMain, AScreenshotThatCannotBeWrittenEndsAsAnErrorInTheTrace) {
  testing::TempFolder scratch;
  std::filesystem::path trace = scratch.path() / "run.trace";
  std::string shot = "1:" + (scratch.path() / "no such folder" / "x.png").string();
  EXPECT_EQ(RunWith({"--headless", "--trace", trace.string(), "--shot", shot}), 1);
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_TRUE(last.ends_with(" end error")) << last;
}

// Without a display the program names the command that plays without a window: the one the
// user typed where they are.
TEST(HeadlessCommand, NamesWhatStartedTheProgram) {
  struct Case {
    const char* startedAs;
    const char* programName;
    const char* command;
  };
  const Case cases[] = {
      {"./play.sh", "./pimu", "./play.sh --headless"},        // a clone, through play.sh
      {"pimu/play.sh", "./pimu", "pimu/play.sh --headless"},  // play.sh from the folder above
      {"", "pimu", "pimu --headless"},                        // installed, found on the PATH
      {"", "/usr/games/pimu", "/usr/games/pimu --headless"},  // the menu entry's full name
      {"", "build/game/pimu", "build/game/pimu --headless"},  // the build tree's program
      {"", "", "pimu --headless"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeadlessCommand(c.startedAs, c.programName), c.command) << c.startedAs;
  }
}

}  // namespace
}  // namespace pimu
