// The stored list in use: a damaged or foreign list never stops the game and is never lost, the
// backup carries the list on, and two copies of the game saving keep both entries.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "scores/high_score_file.h"
#include "scores/high_score_steps.h"
#include "tests/support/headless_game.h"
#include "tests/support/list_file.h"
#include "tests/support/reactive_child.h"

namespace pimu {
namespace {

using testing::HeadlessGame;
using testing::TempFolder;
using testing::TraceEvents;

const std::string kList = kHighScoreFile;
const std::string kBackup = kHighScoreBackup;
const std::string kAside = kList + ".defekt-1";

std::string FileOf(const HighScoreTable& table) {
  return testing::ListFileOf(table);
}

HighScoreTable With(std::initializer_list<HighScoreEntry> entries) {
  HighScoreTable table = UntouchedTable();
  for (const HighScoreEntry& e : entries) InsertHighScore(table, e);
  return table;
}

bool Lists(const std::string& file, const std::string& name) {
  return file.find(name + "\r\n") != std::string::npos;
}

const HighScoreTable kOle = With({{"OLE", 1, 4, 1200}, {"MIA", 0, 2, 950}});

struct Damage {
  const char* what;
  std::string bytes;  // empty with sparse: a 1 GB file of nothing
  bool sparse = false;
  bool foreign = false;
};

std::vector<Damage> Damages() {
  std::string withCtrlZ = FileOf(kOle);
  withCtrlZ.replace(withCtrlZ.find("MIA"), 3,
                    "M\x1A"
                    "A");
  return {
      {"cut in the middle", FileOf(kOle).substr(0, 70)},
      {"a Ctrl-Z in a name saved by an earlier version", withCtrlZ},
      {"empty", ""},
      {"an unreadable 1 GB file", "", true},
      {"a list in another layout", "PIMU-LIST 2\r\n" + FileOf(kOle), false, true},
      {"numbers that are none", "OLE\r\nvier\r\n 1 \r\n 2 \r\n" + FileOf(kOle), false, true},
  };
}

void Put(const TempFolder& folder, const Damage& d) {
  if (!d.sparse) return folder.Write(kList, d.bytes);
  std::ofstream out(folder.path() / kList, std::ios::binary);
  out.seekp((std::streamoff{1} << 30) - 1);
  out.put('\n');
}

// Each damaged list: the list page shows the backup (or ten empty places), the damaged file
// lies beside it under a new name with every byte, and the parent is told once.
TEST(StoredList, ADamagedListIsSetAsideAndTheBackupOrAnEmptyListIsUsed) {
  for (const Damage& d : Damages()) {
    for (bool backup : {true, false}) {
      const std::string what = std::string(d.what) + (backup ? ", with a backup" : "");
      HeadlessGame h;
      Put(h.folder, d);
      if (backup) h.folder.Write(kBackup, FileOf(kOle));
      HighScoreTable table;
      ProgramEnd end = h.Run([&](Game& g) { table = LoadHighScores(g); });
      EXPECT_EQ(end.reason, EndReason::Return) << what << ": " << end.message;
      EXPECT_EQ(FileOf(table), FileOf(backup ? kOle : UntouchedTable())) << what;
      ASSERT_TRUE(h.folder.Exists(kAside)) << what;
      if (d.sparse) {
        EXPECT_EQ(std::filesystem::file_size(h.folder.path() / kAside), 1u << 30) << what;
      } else {
        EXPECT_EQ(h.folder.Read(kAside), d.bytes) << what;
      }
      // The backup is the list again; without one there is no list until a name is entered.
      EXPECT_EQ(h.folder.Exists(kList), backup) << what;
      if (backup) {
        EXPECT_EQ(h.folder.Read(kList), FileOf(kOle)) << what;
      }

      std::vector<std::string> notices = TraceEvents(h.machine.TraceLines(), "notice");
      ASSERT_EQ(notices.size(), 1u) << what;
      EXPECT_NE(notices[0].find(kAside), std::string::npos) << what;
      EXPECT_NE(notices[0].find(d.foreign ? "nicht kennt"
                                          : "besch\xC3\xA4"
                                            "digt"),
                std::string::npos)
          << what << ": " << notices[0];
      EXPECT_NE(notices[0].find(backup ? "Sicherung" : "neue Liste"), std::string::npos) << what;
      ASSERT_EQ(h.game.FileNotices.size(), 1u) << what;

      // Once: the next look at the list finds nothing to tell.
      h.Run([&](Game& g) { table = LoadHighScores(g); });
      EXPECT_EQ(TraceEvents(h.machine.TraceLines(), "notice").size(), 1u) << what;
    }
  }
}

// A damaged backup under a damaged list: both are set aside and the list starts empty.
TEST(StoredList, ADamagedBackupIsSetAsideToo) {
  HeadlessGame h;
  h.folder.Write(kList, "");
  h.folder.Write(kBackup, "OLE\r\n");
  HighScoreTable table;
  h.Run([&](Game& g) { table = LoadHighScores(g); });
  EXPECT_EQ(FileOf(table), FileOf(UntouchedTable()));
  EXPECT_EQ(h.folder.Read(kBackup + ".defekt-1"), "OLE\r\n");
  EXPECT_TRUE(h.folder.Exists(kAside));
  EXPECT_EQ(TraceEvents(h.machine.TraceLines(), "notice").size(), 2u);
}

// The list page tells the parent in the free space right of the list.
TEST(StoredList, TheListPageShowsTheNotice) {
  HeadlessGame h;
  h.folder.Write(kList, "OLE\r\n 1 ");
  h.machine.SetScreenMode(12);
  h.Run([&](Game& g) {
    HighScoreTable table = LoadHighScores(g);
    ShowHighScoreList(g, table);
    ShowFileNotices(g);
  });
  std::string shown;
  for (int row = 2; row <= 14; ++row) shown += h.machine.screen().RowText(row).substr(56) + " ";
  EXPECT_NE(shown.find("Die Bestenliste"), std::string::npos) << shown;
  EXPECT_NE(shown.find(kAside), std::string::npos) << shown;
  EXPECT_TRUE(h.game.FileNotices.empty());
}

// A save keeps the list it replaces as the backup.
TEST(StoredList, ASaveKeepsThePreviousListAsTheBackup) {
  HeadlessGame h;
  h.folder.Write(kList, FileOf(kOle));
  h.Run([&](Game& g) { SaveNewcomer(g, {"LENA", 0, 2, 990}); });
  EXPECT_EQ(h.folder.Read(kBackup), FileOf(kOle));
  EXPECT_TRUE(Lists(h.folder.Read(kList), "LENA"));
  EXPECT_TRUE(Lists(h.folder.Read(kList), "OLE"));
}

// A list in a layout the game does not know is never written over: the save sets it aside.
TEST(StoredList, AForeignListIsKeptAndNotOverwrittenBySave) {
  HeadlessGame h;
  const std::string foreign = "PIMU-LIST 2\r\n" + FileOf(kOle);
  h.folder.Write(kList, foreign);
  h.Run([&](Game& g) { SaveNewcomer(g, {"LENA", 0, 2, 990}); });
  EXPECT_EQ(h.folder.Read(kAside), foreign);
  EXPECT_EQ(h.folder.Read(kList), FileOf(With({{"LENA", 0, 2, 990}})));
}

// Another copy of the game saved while this one showed the list: its entry stays.
TEST(StoredList, AnEntrySavedByAnotherCopyMeanwhileIsKept) {
  HeadlessGame h;
  h.folder.Write(kList, FileOf(kOle));
  HighScoreTable shown;
  h.Run([&](Game& g) { shown = LoadHighScores(g); });

  MachineOptions other;
  other.gameFolder = h.folder.path();
  Machine otherMachine(other);
  Game otherGame(otherMachine);
  RunUntilEnd(otherMachine, [&](Machine&) { SaveNewcomer(otherGame, {"BEN", 0, 3, 1100}); });

  h.Run([&](Game& g) { SaveNewcomer(g, {"LENA", 0, 2, 990}); });
  EXPECT_EQ(
      h.folder.Read(kList),
      FileOf(With(
          {{"OLE", 1, 4, 1200}, {"MIA", 0, 2, 950}, {"BEN", 0, 3, 1100}, {"LENA", 0, 2, 990}})));
}

// Two copies saving at the same moment: while the other copy holds the save lock (it has read
// the list and is writing BEN's), this one waits, then reads again and keeps BEN.
TEST(StoredList, TwoCopiesSavingAtOnceKeepBothEntries) {
  HeadlessGame h;
  GameFolder otherCopy(h.folder.path());
  std::thread save;
  {
    SaveLock held = otherCopy.LockSaves();
    save = std::thread([&] { h.Run([&](Game& g) { SaveNewcomer(g, {"LENA", 0, 2, 990}); }); });
    // Real time on purpose: long enough for the save to reach the lock, which a save that did
    // not wait would have passed by now, writing its list before BEN's.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    otherCopy.WriteText(kList, FileOf(With({{"BEN", 0, 3, 1100}})));
  }
  save.join();
  const std::string list = h.folder.Read(kList);
  EXPECT_TRUE(Lists(list, "BEN")) << list;
  EXPECT_TRUE(Lists(list, "LENA")) << list;
}

// A whole visit: a child plays a series while the list on disk is damaged; the list page at
// the end sets it aside, shows the backup with the notice, and Lena is saved into it.
TEST(StoredList, AChildsVisitWithADamagedListEndsInTheList) {
  TempFolder folder;
  folder.CopyGameData();
  folder.Write("PIMU.KEY", "");  // straight to the match
  folder.Write(kList, FileOf(kOle).substr(0, 90));
  folder.Write(kBackup, FileOf(kOle));
  testing::ChildPlan plan;
  plan.replies = {{19, {"J"}}, {2, {"J"}}, {4, {"J"}}, {13, {"J", "N"}}};
  plan.column = testing::ThoughtfulColumn;
  plan.name = "Lena";
  RunOptions options;
  options.seed = 2;
  testing::WholeRun run(folder.path(), options);
  testing::PlannedChild child(std::move(plan), run.game.board);
  run.machine.SetBackend(&child);
  EXPECT_EQ(run.Go().reason, EndReason::Series) << run.end.message;
  const std::string list = folder.Read(kList);
  EXPECT_TRUE(Lists(list, "LENA")) << list;
  EXPECT_TRUE(Lists(list, "OLE")) << list;
  EXPECT_EQ(folder.Read(kAside), FileOf(kOle).substr(0, 90));
  EXPECT_EQ(TraceEvents(run.Trace(), "notice").size(), 1u);
}

}  // namespace
}  // namespace pimu
