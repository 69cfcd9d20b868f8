// The main sequence, run whole on the headless machine.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "pc/files.h"
#include "tests/support/headless_game.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/script_events.h"

namespace pimu {
namespace {

using testing::InChildWithReadOnlyFolder;
using testing::ProgramRun;
using testing::RunProgramHeadless;
using testing::TempFolder;
using testing::TraceEvents;
using testing::WholeRun;

constexpr const char* kIntroFile = "Pimu_INI.TOK";

std::string IntroLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "Zeile " + std::to_string(i) + ", mit Komma\r\n";
  return text;
}

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() { folder.Write(kIntroFile, IntroLines(26)); }

  ProgramRun Run(std::string tail = "", RunOptions o = {}) {
    o.commandTail = std::move(tail);
    return RunProgramHeadless(folder.path(), o);
  }

  TempFolder folder;
};

TEST_F(StartupTest, CalibratesLikeTheReferenceMachineOnEveryHost) {
  RunOptions o;
  o.until = 3;
  ProgramRun run = Run("", o);
  std::vector<std::string> calibrate = TraceEvents(run.trace, "calibrate");
  ASSERT_EQ(calibrate.size(), 1u);
  int count = 0, speed = 0;
  ASSERT_EQ(std::sscanf(calibrate[0].c_str(), "calibrate %d %d", &count, &speed), 2);
  EXPECT_NEAR(count, 1040, 40);
  EXPECT_EQ(speed, 9);
}

TEST_F(StartupTest, CalibrationAcrossMidnightStillMeasuresTwoSeconds) {
  RunOptions o;
  o.startTimeOfDay = 86399;  // one second before midnight
  o.until = 3;
  ProgramRun run = Run("", o);
  std::vector<std::string> calibrate = TraceEvents(run.trace, "calibrate");
  ASSERT_EQ(calibrate.size(), 1u);
  EXPECT_EQ(calibrate[0].substr(calibrate[0].rfind(' ')), " 9");
}

TEST_F(StartupTest, WithoutMouseDriverTheMessageWaitsForAKey) {
  RunOptions o;
  o.mousePresent = false;
  ScriptEvent key;
  key.seconds = 5;
  key.key = "x";
  o.script = {key};
  folder.Write("Pimu.par", "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 990 \r\n 9 \r\n");
  std::string before = folder.Read("Pimu.par");
  WholeRun run(folder.path(), o);
  EXPECT_EQ(run.Go().reason, EndReason::NoMouse);
  EXPECT_EQ(run.machine.screen().Mode(), 0);
  EXPECT_EQ(run.machine.screen().RowText(1).substr(0, 29), " Kein Maustreiber instaliert!");
  EXPECT_GE(run.machine.NowSeconds(), 5.0);
  EXPECT_EQ(folder.Read("Pimu.par"), before);
}

TEST_F(StartupTest, TheLauncherMarkerShowsTheTitleOnTheTextScreenAndIsDeleted) {
  folder.Write("PIMU.KEY", "");
  // The texts stand on the text screen before the calibration's two seconds.
  RunOptions o;
  o.until = 1.0;
  WholeRun early(folder.path(), o);
  EXPECT_EQ(early.Go().reason, EndReason::Until);
  EXPECT_EQ(early.machine.screen().RowText(7).substr(44, 33), "V  I  E  R    B  R  I  M  O  L  T");
  EXPECT_EQ(early.machine.screen().RowText(10).substr(48, 21), "    MEIN FREUND ZOLPE");
  EXPECT_FALSE(folder.Exists("PIMU.KEY"));

  folder.Write("PIMU.KEY", "");
  RunOptions quick;
  quick.until = 3;
  WholeRun run(folder.path(), quick);
  run.Go();
  EXPECT_TRUE(run.game.SkipIntro);
  EXPECT_FALSE(folder.Exists("PIMU.KEY"));
}

// In a read-only folder the marker cannot be deleted: the short start goes on, the marker stays.
TEST_F(StartupTest, TheLauncherMarkerInAReadOnlyFolderStaysAndTheGameGoesOn) {
  folder.CopyGameData();
  folder.Write("PIMU.KEY", "");
  int result = InChildWithReadOnlyFolder(folder.path(), [&] {
    RunOptions o;
    o.until = 30;
    WholeRun run(folder.path(), o);
    run.Go();
    if (run.end.reason != EndReason::Until) return 1;
    if (run.game.SkipIntro != 1) return 2;
    return TraceEvents(run.Trace(), "speak").empty() ? 3 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(folder.Exists("PIMU.KEY"));
}

// A save killed before its rename left its temporary; the next start clears it away.
TEST_F(StartupTest, TemporariesLeftByAKilledSaveAreRemovedAtTheStart) {
  folder.Write(".4_brimol.lst.Q1w2E3", "NINA\r\n");
  folder.Write(".Pimu.par.k9L8m7", "\r\n");
  auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(folder.path() / ".4_brimol.lst.Q1w2E3", old);
  std::filesystem::last_write_time(folder.path() / ".Pimu.par.k9L8m7", old);
  RunOptions o;
  o.until = 1;
  Run("", o);
  EXPECT_FALSE(folder.Exists(".4_brimol.lst.Q1w2E3"));
  EXPECT_FALSE(folder.Exists(".Pimu.par.k9L8m7"));
  EXPECT_TRUE(folder.Exists(kIntroFile));
}

TEST_F(StartupTest, TheLauncherLinesFitTheirRows) {
  folder.Write("PIMU.KEY", "");
  RunOptions o;
  o.until = 1.0;
  WholeRun run(folder.path(), o);
  run.Go();
  const Screen& s = run.machine.screen();
  EXPECT_NE(s.RowText(11).find("Pimu-Team"), std::string::npos);
  EXPECT_EQ(s.RowText(11).substr(0, 48), std::string(48, ' '));
  for (int row : {8, 12}) {
    EXPECT_EQ(s.RowText(row), std::string(80, ' ')) << "row " << row;
  }
}

TEST_F(StartupTest, EscapeDuringTheCalibrationWaitsForTheGraphicsScreen) {
  // The quit screen is drawn on the graphics screen, not over the text screen of the start.
  for (bool marker : {false, true}) {
    TempFolder f;
    f.Write(kIntroFile, IntroLines(26));
    if (marker) f.Write("Pimu.key", "");
    RunOptions o;
    o.script = {testing::KeyAt(0.5, "\x1B")};
    ProgramRun run = RunProgramHeadless(f.path(), o);
    EXPECT_EQ(run.end.reason, EndReason::Escape) << marker;
    std::vector<std::string> modes = TraceEvents(run.trace, "mode");
    ASSERT_GE(modes.size(), 2u) << marker;
    EXPECT_EQ(modes.front(), "mode 12") << marker;
    EXPECT_EQ(modes.back(), "mode 0") << marker;
  }
}

TEST_F(StartupTest, ParameterFileValuesReplaceTheCalibratedOnes) {
  folder.Write("PIMU.KEY", "");  // straight to the match
  folder.Write("Pimu.par", "!P\r\n 1 \r\n 2 \r\n 3 \r\n 7 \r\n 1234 \r\n 17 \r\n");
  RunOptions o;
  o.until = 2.5;
  WholeRun run(folder.path(), o);
  run.Go();
  EXPECT_EQ(run.game.OptionString, "!PP");  // the missing first sample adds its own "P"
  EXPECT_EQ(run.game.DelayCount, 1234);
  EXPECT_EQ(run.game.SpeechSpeed, 17);
  EXPECT_EQ(run.game.TextOnlySpeech, 1);  // "P" from the file counts at the first refill
  EXPECT_FALSE(run.game.MusicOn);         // and "!" switches the music off
}

// A hand-edited file with the largest numbers: held to the game's own ranges, Pimu's first line
// is over within seconds (at the values as written it would take over an hour).
TEST_F(StartupTest, OutOfRangeSpeedsFromTheFileAreHeldSoPimuSpeaksAtOnce) {
  folder.CopyGameData();
  folder.Write("PIMU.KEY", "");
  folder.Write("Pimu.par", "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 32767 \r\n 32767 \r\n");
  RunOptions o;
  o.until = 120;
  WholeRun run(folder.path(), o);
  run.Go();
  EXPECT_EQ(run.game.SpeechSpeed, 40);
  EXPECT_FALSE(TraceEvents(run.Trace(), "answer").empty());
}

TEST_F(StartupTest, BrokenRequiredFilesEndWithAMessageNamingTheFileAndWriteNothing) {
  struct Case {
    std::string introFile;  // empty: none
    const char* message;
  };
  for (const Case& c : {Case{"", "Datei nicht gefunden: Pimu_INI.TOK"},
                        Case{std::string(kTextFileLimit + 1, 'x'),
                             "Datei zu gro\xE1 (mehr als 1 MB): Pimu_INI.TOK"}}) {
    TempFolder f;
    if (!c.introFile.empty()) f.Write(kIntroFile, c.introFile);
    ProgramRun run = RunProgramHeadless(f.path(), {});
    EXPECT_EQ(run.end.reason, EndReason::Error) << c.message;
    EXPECT_EQ(run.end.message, c.message);
    EXPECT_TRUE(TraceEvents(run.trace, "write").empty()) << c.message;
  }
}

// A damaged parameter file never stops the game: it is set aside with every byte, the game
// plays with the calibrated values, and the terminal and the next list page say so.
TEST_F(StartupTest, ADamagedParameterFileIsSetAsideAndTheCalibratedValuesStay) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c :
       {Case{"holding x", "x"}, Case{"empty", ""},
        Case{"cut after the delay count", "\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 990 \r\n"},
        Case{"a Ctrl-Z at the start", "\x1A\r\n 0 \r\n 0 \r\n 0 \r\n 15 \r\n 990 \r\n 9 \r\n"},
        Case{"garbage", "\x01\x02,\xFF\r\nabc\r\n\r\n"},
        Case{"larger than any real one", std::string(kTextFileLimit + 1, ' ')}}) {
    TempFolder f;
    f.CopyGameData();
    f.Write("Pimu.par", c.bytes);
    RunOptions o;
    o.until = 12;  // through the title loop's first list page
    WholeRun run(f.path(), o);
    run.Go();
    EXPECT_EQ(run.end.reason, EndReason::Until) << c.what << ": " << run.end.message;
    EXPECT_EQ(f.Read("Pimu.par.defekt-1"), c.bytes) << c.what;
    EXPECT_FALSE(f.Exists("Pimu.par")) << c.what;
    EXPECT_EQ(run.game.SpeechSpeed, 9) << c.what;
    EXPECT_EQ(run.game.OptionString, "") << c.what;
    std::vector<std::string> notices = TraceEvents(run.Trace(), "notice");
    ASSERT_EQ(notices.size(), 1u) << c.what;
    EXPECT_NE(notices[0].find("Pimu.par.defekt-1"), std::string::npos) << notices[0];
    EXPECT_TRUE(run.game.FileNotices.empty()) << c.what << ": shown on the list page";
  }
}

TEST_F(StartupTest, AMissingFirstSampleSelectsMimedSpeech) {
  for (bool present : {false, true}) {
    TempFolder f;
    f.Write(kIntroFile, IntroLines(3));
    if (present) f.Write("ton_4br/SAY_0301.TON", "x");
    RunOptions o;
    o.until = 3;
    WholeRun run(f.path(), o);
    run.Go();
    EXPECT_EQ(run.game.OptionString, present ? "" : "P");
  }
}

TEST_F(StartupTest, MoreThanThirtyIntroLinesAreLeftUnread) {
  folder.Write(kIntroFile, IntroLines(45));
  RunOptions o;
  o.until = 30;
  ProgramRun run = Run("", o);
  EXPECT_EQ(run.end.reason, EndReason::Until);
  EXPECT_FALSE(TraceEvents(run.trace, "mode").empty());
}

TEST_F(StartupTest, EveryIntroLineReadTakesItsTime) {
  // The screen switch comes later with a longer intro file: each line is read from the file.
  auto switchTime = [&](int lines) {
    folder.Write(kIntroFile, IntroLines(lines));
    RunOptions o;
    o.until = 3;
    ProgramRun run = Run("", o);
    for (const std::string& line : run.trace) {
      if (line.find(" mode 12") != std::string::npos) return std::stod(line);
    }
    ADD_FAILURE() << "no switch to mode 12";
    return 0.0;
  };
  EXPECT_GE(switchTime(30) - switchTime(3), 0.002);
}

TEST_F(StartupTest, TwoGamesRunSideBySideAndAgree) {
  RunOptions o;
  o.until = 60;  // start-up, intro and the first pages of the title loop
  ProgramRun alone = Run("", o);
  ProgramRun a, b;
  TempFolder other;
  other.Write(kIntroFile, IntroLines(26));
  std::thread ta([&] { a = RunProgramHeadless(folder.path(), o); });
  std::thread tb([&] { b = RunProgramHeadless(other.path(), o); });
  ta.join();
  tb.join();
  EXPECT_EQ(a.trace, alone.trace);
  EXPECT_EQ(b.trace, alone.trace);
}

}  // namespace
}  // namespace pimu
