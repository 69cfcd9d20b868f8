// The list file, the name entry and the save, on a headless machine with typed keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "music/background_tune.h"
#include "scores/high_score_file.h"
#include "scores/high_score_list.h"
#include "scores/high_score_steps.h"
#include "tests/support/headless_game.h"
#include "tests/support/list_file.h"

namespace pimu {

// GoogleTest finds this by argument-dependent lookup and uses it to print entries in failed
// comparisons, so it has to stand in pimu and not in the unnamed namespace below.
void PrintTo(const HighScoreEntry& e, std::ostream* os) {
  *os << '"' << e.Name << "\" " << e.MonkeyWins << " " << e.ChildWins << " " << e.Performance;
}

namespace {

using testing::HeadlessGame;

const std::string kFile = "4_brimol.lst";

// Script lines ("text Max", "key ENTER") typed one after another once the prompt is up.
RunOptions Typing(const std::vector<std::string>& lines) {
  // Spaces the lines two seconds apart, so {"text Max", "key ENTER"} becomes "at 0.2 text Max" and
  // "at 2.2 key ENTER". The first time must lie after the prompt has come up: a key already
  // waiting there ends the entry with KeyAlreadyWaiting.
  std::ostringstream script;
  double at = 0.2;
  for (const std::string& line : lines) {
    script << "at " << at << " " << line << "\n";
    at += 2.0;
  }
  RunOptions options;
  options.script = ParseScript(script.str());
  return options;
}

// The file as the game writes it: four CR LF lines a place.
std::string FileOf(const HighScoreTable& table) {
  return testing::ListFileOf(table);
}

// The colour of the text in a cell: its glyph pixels are the only non-zero ones.
int TextColourAt(const Screen& s, int row, int column) {
  int colour = 0;
  // Rows and columns count from 1 and a cell is 8 by 16 pixels, so row 5, column 8 covers x 56-63
  // and y 64-79. A blank cell gives 0.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      colour = std::max(colour, s.ReadPixel(8 * (column - 1) + x, 16 * (row - 1) + y));
    }
  }
  return colour;
}

bool SameList(const HighScoreTable& a, const HighScoreTable& b) {
  return std::equal(a.place.begin() + 1, a.place.begin() + 1 + kListPlaces, b.place.begin() + 1);
}

// Counts every tone of exactly 1000 Hz on the whole timeline, so it suits runs without music,
// whose notes could be counted too.
int Beeps(Machine& m) {
  int n = 0;
  for (const ToneEvent& t : FeedOf(m).sound().Timeline().Tones()) n += t.hertz == 1000;
  return n;
}

struct Series {
  HeadlessGame h;
  HighScoreTable table;
  EntryOutcome outcome = EntryOutcome::Finished;

  // nullopt leaves the folder without a list, unlike an empty string, which would write an empty
  // file. The file has to be there before Enter, which loads it first.
  explicit Series(RunOptions options, std::optional<std::string> oldFile = std::nullopt)
      : h(std::move(options)) {
    if (oldFile) h.folder.Write(kFile, *oldFile);
    h.machine.SetScreenMode(12);
    // The answer to the play-again question is still pending, so the music's refills leave
    // the keyboard to the name entry.
    h.game.PendingKey = "N";
  }
  // Loads, shows and then enters, in this order: the entry works on the loaded table and changes
  // it in place, and the shown list is what the colour checks look at later.
  void Enter(int monkey, int child, int performance) {
    table = LoadHighScores(h.game);
    ShowHighScoreList(h.game, table);
    outcome = EnterHighScore(h.game, table, static_cast<i16>(monkey), static_cast<i16>(child),
                             static_cast<i16>(performance));
  }
  HighScoreTable Reloaded() { return LoadHighScores(h.game); }
};

TEST(HighScoreFile, NoFileGivesTenEmptyPlacesAndIsNotCreatedByReading) {
  Series s(RunOptions{});
  s.Enter(2, 1, 0);
  EXPECT_EQ(s.table.place, UntouchedTable().place);
  EXPECT_FALSE(s.h.folder.Exists(kFile));
  const Screen& screen = s.h.machine.screen();
  // Place number at column 4, name at 8, child : monkey at 34, performance at 48.
  const std::string first = screen.RowText(5), last = screen.RowText(14);
  // substr counts from 0 and screen columns from 1, so offset 3 is column 4. Place n stands in row
  // 4 + n, which puts place 10 in row 14.
  EXPECT_EQ(first.substr(3, 3), " 1 ");
  EXPECT_EQ(first.substr(7, 21), "noch unbesetzt...... ");
  EXPECT_EQ(first.substr(33, 9), " 0  :  0 ");
  EXPECT_EQ(first.substr(47, 6), " 1000 ");
  EXPECT_EQ(last.substr(3, 4), " 10 ");
  EXPECT_EQ(last.substr(47, 5), " 100 ");
  EXPECT_EQ(TextColourAt(screen, 5, 8), 7);
}

TEST(HighScoreFile, ChildWinsStandLeftOnScreenAndMonkeyWinsFirstInTheFile) {
  HighScoreTable stored = UntouchedTable();
  stored.place[1] = {"OLE", 2, 5, 1200};
  Series s(RunOptions{}, FileOf(stored));
  s.Enter(3, 0, 0);
  EXPECT_EQ(s.table.place[1], (HighScoreEntry{"OLE", 2, 5, 1200}));
  EXPECT_EQ(s.h.machine.screen().RowText(5).substr(32, 10), "  5  :  2 ");
}

TEST(HighScoreFile, EmptyNameLinesInAFileBecomeEmptyPlaces) {
  HighScoreTable stored = UntouchedTable();
  // The missing name makes this an empty place; its stored 0 gives way to the default (11 - 4) *
  // 100 = 700.
  stored.place[4] = {"", 0, 0, 0};
  Series s(RunOptions{}, FileOf(stored));
  s.Enter(3, 0, 0);
  EXPECT_EQ(s.table.place[4], (HighScoreEntry{std::string(kEmptyPlaceName), 0, 0, 700}));
}

struct EntryCase {
  const char* what;
  int monkey, child, performance;
  std::vector<std::string> keys;
  // Given in the bytes the game stores, where \x81 and \xE1 stand for the typed ü and ß. In the
  // umlaut case the literal is split after \xE1, because the hex escape would otherwise take in
  // the following E.
  std::optional<std::string> listed;  // the name that enters the list; none: no file
  int place;
  int beeps;
  bool prompt;
};

TEST(HighScoreEntry, SeriesTable) {
  // The places follow from the untouched list, which runs from 1000 at place 1 down to 100 at
  // place 10. 990 falls between 1000 and 900 and takes place 2, 550 takes place 6 from the 500
  // there, 380 takes place 8 and 195 place 10.
  const EntryCase cases[] = {
      {"550 replaces the empty place 6", 1, 3, 550, {"text Max", "key ENTER"}, "MAX", 6, 0, true},
      {"more monkey wins never qualify", 3, 1, 950, {}, std::nullopt, 0, 0, false},
      {"equal to place 10 does not qualify", 0, 1, 100, {}, std::nullopt, 0, 0, false},
      {"0 : 0 does not qualify on an untouched list", 0, 0, 0, {}, std::nullopt, 0, 0, false},
      {"Backspace on one character empties the name and beeps, on none it beeps",
       0,
       2,
       195,
       {"key A", "key BACKSPACE", "key BACKSPACE", "text Bo", "key ENTER"},
       "BO",
       10,
       2,
       true},
      {"the 21st character is refused",
       0,
       1,
       990,
       {"text abcdefghijklmnopqrstu", "key ENTER"},
       "ABCDEFGHIJKLMNOPQRST",
       2,
       1,
       true},
      {"Esc during the entry keeps the list as it was",
       0,
       1,
       990,
       {"text Tom", "key ESC"},
       std::nullopt,
       0,
       0,
       true},
      {"Enter on an empty name saves nothing", 0, 1, 990, {"key ENTER"}, std::nullopt, 0, 0, true},
      {"a comma and umlauts are kept",
       0,
       4,
       380,
       {"text J\u00fcrgen, der Gro\u00dfe", "key ENTER"},
       "J\x81RGEN, DER GRO\xE1"
       "E",
       8,
       0,
       true},
      {"a leading quote is kept", 0, 4, 380, {"text \"Kim\"", "key ENTER"}, "\"KIM\"", 8, 0, true},
      {"an arrow key is refused with a beep",
       0,
       4,
       380,
       {"key LEFT", "text Ida", "key ENTER"},
       "IDA",
       8,
       1,
       true},
      {"control characters are refused with a beep, so the list reads back",
       0,
       4,
       380,
       {"key \x1A", "key TAB", "text Ida", "key \x7F", "key ENTER"},
       "IDA",
       8,
       3,
       true},
  };
  for (const EntryCase& c : cases) {
    Series s(Typing(c.keys));
    s.Enter(c.monkey, c.child, c.performance);
    const Screen& screen = s.h.machine.screen();
    EXPECT_EQ(s.outcome, EntryOutcome::Finished) << c.what;
    EXPECT_EQ(screen.RowText(20).substr(1, 12) == "Deine Name ?", c.prompt) << c.what;
    const std::vector<std::string>& trace = s.h.machine.TraceLines();
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& line) { return line.ends_with(" prompt name"); }),
              c.prompt ? 1 : 0)
        << c.what << ": the trace tells when the prompt comes up";
    EXPECT_EQ(Beeps(s.h.machine), c.beeps) << c.what;
    // Covers both a series that never reached the prompt and an entry given up with Esc or an
    // empty name: no file may appear and the table must be unchanged. The continue skips the
    // checks that need a file and a place.
    if (!c.listed) {
      EXPECT_FALSE(s.h.folder.Exists(kFile)) << c.what;
      EXPECT_TRUE(SameList(s.table, UntouchedTable())) << c.what;
      continue;
    }
    ASSERT_TRUE(s.h.folder.Exists(kFile)) << c.what;
    EXPECT_EQ(s.table.place[c.place],
              (HighScoreEntry{*c.listed, static_cast<i16>(c.monkey), static_cast<i16>(c.child),
                              static_cast<i16>(c.performance)}))
        << c.what;
    EXPECT_EQ(s.h.folder.Read(kFile), FileOf(s.table)) << c.what;
    EXPECT_TRUE(SameList(s.Reloaded(), s.table)) << c.what << ": the file reads back unchanged";
    // The new place is shown again in white, the others stay grey.
    EXPECT_EQ(TextColourAt(screen, 4 + c.place, 8), 15) << c.what;
    EXPECT_EQ(TextColourAt(screen, c.place == 1 ? 6 : 5, 8), 7) << c.what;
  }
}

// Notes the colour of the name frame whenever time moves on.
struct FrameWatcher : Backend {
  std::set<int> colours;
  void OnTime(MachineFeed& m) override {
    // Pixel (1, 330) lies on the name frame and is 0 until the frame is drawn. The set keeps which
    // colours occurred, not their order or duration.
    if (m.screen().Mode() == 12) colours.insert(m.screen().ReadPixel(1, 330));
  }
};

TEST(HighScoreEntry, TheTypedNameEndsInColumn21WhileTheFrameFlashes) {
  // Enter is never typed: the run stops while the child is still at the prompt.
  RunOptions o = Typing({"text Lea"});
  o.until = 1.0;
  HeadlessGame h(o);
  h.machine.SetScreenMode(12);
  FrameWatcher watcher;
  h.machine.SetBackend(&watcher);
  h.game.PendingKey = "N";
  HighScoreTable table = UntouchedTable();
  EXPECT_EQ(h.Run([&](Game& g) { EnterHighScore(g, table, 0, 1, 990); }).reason, EndReason::Until);
  EXPECT_EQ(h.machine.screen().RowText(22).substr(0, 22), std::string(18, ' ') + "LEA ");
  EXPECT_EQ(watcher.colours, (std::set<int>{0, 13, 15}));  // 0 before the first frame
  EXPECT_EQ(h.machine.screen().TextForeground(), 13);
}

TEST(HighScoreEntry, AKeyWaitingAtThePromptEndsTheScreenAndIsDropped) {
  Series s(RunOptions{});
  // 990 would qualify, so the prompt is reached with x still in the keyboard. The key must be
  // taken out but must not overwrite PendingKey, and nothing is saved.
  FeedOf(s.h.machine).PushKey("x");
  s.Enter(0, 1, 990);
  EXPECT_EQ(s.outcome, EntryOutcome::KeyAlreadyWaiting);
  EXPECT_FALSE(s.h.machine.KeyWaiting());
  EXPECT_EQ(s.h.game.PendingKey, "N");
  EXPECT_FALSE(s.h.folder.Exists(kFile));
}

// Types the next key at the moment the music's refill would poll the input: once the name frame
// is up, whenever the keyboard is empty and fewer than 5 notes are queued. "click" presses and
// releases the left mouse button instead.
struct TypingAtRefills : Backend {
  std::vector<std::string> keys;
  std::size_t next = 0;
  void OnTime(MachineFeed& m) override {
    // Releases the button on the next call, so press and release are two separate moments; no key
    // is typed in that call.
    if (m.MouseButtons() != 0) {
      m.SetMouseButtons(0);
      return;
    }
    // Waits while an earlier key is unread, so each key is alone in the keyboard, and until the
    // frame has a colour, since a key ahead of the prompt would end the entry.
    if (next == keys.size() || m.KeyWaiting() || m.screen().ReadPixel(1, 330) == 0) return;
    if (m.sound().QueuedNotes(m.Now()) >= 5) return;
    if (keys[next] == "click") {
      m.SetMouseButtons(1);
    } else {
      m.PushKey(keys[next]);
    }
    ++next;
  }
};

struct RefillCase {
  const char* what;
  const char* commandTail;
  bool musicOn;
  std::vector<std::string> keys;
  std::string name;
};

TEST(HighScoreEntry, TheMusicsRefillsLeaveEveryLetterToTheName) {
  const std::string enter = "\r";
  const RefillCase cases[] = {
      {"music off", "!", false, {"M", "i", "a", enter}, "MIA"},
      {"music playing, a letter at each phrase end", "", true, {"M", "i", "a", enter}, "MIA"},
      {"R is a letter here and a click types nothing",
       "!",
       false,
       {"R", "click", "u", "d", "i", enter},
       "RUDI"},
  };
  for (const RefillCase& c : cases) {
    RunOptions o;
    o.commandTail = c.commandTail;
    // If a refill took the Enter, the entry would go on waiting; this limit then ends the run with
    // a reason other than Return.
    o.until = 60;
    HeadlessGame h(o);
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    TypingAtRefills typing;
    typing.keys = c.keys;
    h.machine.SetBackend(&typing);
    if (c.musicOn) {
      BuildTune(h.game);
      h.game.MusicOn = true;
      MusicRefill(h.game);
    }
    HighScoreTable table = UntouchedTable();
    // Starts with the value the test does not expect, so Finished can only come from
    // EnterHighScore returning.
    EntryOutcome outcome = EntryOutcome::KeyAlreadyWaiting;
    // PendingKey is not set here, unlike in Series, since how the refills treat the keyboard is
    // what is being tested.
    ProgramEnd end = h.Run([&](Game& g) { outcome = EnterHighScore(g, table, 0, 1, 990); });
    EXPECT_EQ(end.reason, EndReason::Return) << c.what;
    EXPECT_EQ(outcome, EntryOutcome::Finished) << c.what;
    EXPECT_EQ(typing.next, c.keys.size()) << c.what;
    EXPECT_EQ(table.place[2].Name, c.name) << c.what;
    EXPECT_FALSE(h.game.SpeechMuted) << c.what;
  }
}

// A save cut off at any moment leaves the old file or the new one, never a mix.
TEST(HighScoreSave, AnInterruptedSaveLeavesTheOldOrTheNewFile) {
  HighScoreTable oldTable = UntouchedTable();
  oldTable.place[1] = {"OLD", 0, 3, 1100};
  // 1150 beats OLD's 1100, so the newcomer takes place 1 and pushes OLD to place 2; the old and
  // new files therefore differ from the first line on.
  const HighScoreEntry newcomer{"NEW, \"ZWEI\"", 1, 4, 1150};
  HighScoreTable newTable = oldTable;
  InsertHighScore(newTable, newcomer);
  const std::string oldFile = FileOf(oldTable), newFile = FileOf(newTable);

  bool sawOld = false, sawNew = false;
  // Stops the run at moments 0.05 ms apart, from 0.1 ms to just under 4 ms, each time in a new
  // game whose folder holds the old file.
  for (double cut = 0.0001; cut < 0.004; cut += 0.00005) {
    RunOptions o;
    o.until = cut;
    HeadlessGame h(o);
    h.folder.Write(kFile, oldFile);
    h.game.PendingKey = "N";
    h.Run([&](Game& g) { SaveNewcomer(g, newcomer); });
    std::string now = h.folder.Read(kFile);
    ASSERT_TRUE(now == oldFile || now == newFile) << "cut at " << cut << " s:\n" << now;
    sawOld = sawOld || now == oldFile;
    sawNew = sawNew || now == newFile;
  }
  // Both files must have turned up; otherwise the cuts all fell on one side of the replacement and
  // the loop proved nothing.
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}

// Esc pressed while the list is being saved opens the quit screen, which reads the list again:
// the file it finds, and the one left behind, is the old or the new one.
TEST(HighScoreSave, EscDuringTheSaveFindsAndLeavesAWholeFile) {
  HighScoreTable oldTable = UntouchedTable();
  oldTable.place[1] = {"OLD", 0, 3, 1100};
  const HighScoreEntry newcomer{"NEU", 1, 4, 1150};
  HighScoreTable newTable = oldTable;
  InsertHighScore(newTable, newcomer);
  const std::string oldFile = FileOf(oldTable), newFile = FileOf(newTable);

  bool quit = false, saved = false;
  for (double at = 0.0001; at < 0.004; at += 0.0002) {
    RunOptions o;
    // Long enough for the quit screen to run to its end, so that Esc shows up as EndReason::Escape
    // and not as Until.
    o.until = 60;
    o.script = ParseScript("at " + std::to_string(at) + " key ESC");
    HeadlessGame h(o);
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    h.folder.Write(kFile, oldFile);
    ProgramEnd end = h.Run([&](Game& g) { SaveNewcomer(g, newcomer); });
    std::string now = h.folder.Read(kFile);
    ASSERT_TRUE(now == oldFile || now == newFile) << "Esc at " << at << " s:\n" << now;
    // A run that ended through the quit screen must have left the old list in place; in the other
    // runs SaveNewcomer has to come back normally.
    if (end.reason == EndReason::Escape) {
      quit = true;
      EXPECT_EQ(now, oldFile) << "Esc at " << at << " s";
    } else {
      EXPECT_EQ(end.reason, EndReason::Return) << "Esc at " << at << " s";
      saved = true;
    }
  }
  EXPECT_TRUE(quit);
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace pimu
