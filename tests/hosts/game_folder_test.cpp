// Which folder the game runs in, and the user's folder of an installed program: made on the first
// start, filled with links to the installed files, brought up to date by the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "hosts/folder_choice.h"
#include "hosts/game_folder_setup.h"
#include "hosts/main_entry.h"
#include "hosts/port_options.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Each row feeds made-up facts to ChooseGameFolder and checks three results: the kind, the folder,
// and the installed files to link from. The paths need not exist, since whether a folder holds a
// game is passed in as a flag.
TEST(ChooseGameFolder, EachPlaceTheProgramCanBeStartedFrom) {
  struct Case {
    const char* what;
    FolderFacts facts;
    FolderKind kind;
    fs::path folder;
    // Expected back as empty where there is nothing to link from: in the Working and Program rows,
    // and where --folder names the installed files' own folder.
    fs::path installedFiles;
  };
  const fs::path share = "/opt/x/usr/share/pimu";
  // Working and program folder paths are the same for every row; the flags only say whether a game
  // lies in them. An empty dataHome or home stands for an unset one.
  auto facts = [&](bool working, bool program, bool installed, std::string dataHome,
                   std::string home, fs::path explicitFolder = {}) {
    FolderFacts f;
    f.explicitFolder = explicitFolder;
    f.workingFolder = "/home/anna/spiele";
    f.workingFolderHoldsGame = working;
    f.programFolder = "/opt/x/usr/bin";
    f.programFolderHoldsGame = program;
    f.installedFiles = installed ? share : fs::path();
    f.dataHome = dataHome;
    f.home = home;
    return f;
  };
  // The rows pin the precedence. An explicit folder beats all else; a working folder with a game
  // beats the program folder and the user's folder. With neither, an installed program takes the
  // user's folder: /data/anna gives /data/anna/pimu, while rel/data falls back to home's
  // .local/share/pimu. With no home either, the kind is still User but the folder is empty.
  const Case cases[] = {
      {"installed, started from the menu", facts(false, false, true, "", "/home/anna"),
       FolderKind::User, "/home/anna/.local/share/pimu", share},
      {"installed, XDG_DATA_HOME set", facts(false, false, true, "/data/anna", "/home/anna"),
       FolderKind::User, "/data/anna/pimu", share},
      {"installed, a relative XDG_DATA_HOME is ignored",
       facts(false, false, true, "rel/data", "/home/anna"), FolderKind::User,
       "/home/anna/.local/share/pimu", share},
      {"installed, no home at all", facts(false, false, true, "", ""), FolderKind::User, "", share},
      {"installed, started inside a game folder the user made",
       facts(true, false, true, "", "/home/anna"), FolderKind::Working, "/home/anna/spiele", ""},
      {"installed, started inside the user's own folder",
       [&] {
         // After a first start the user's folder itself holds a game, so the working flag is true
         // here. The choice must still be User with the installed files named, not Working, or a
         // start from inside it would lose the source of its links.
         FolderFacts f = facts(true, false, true, "", "/home/anna");
         f.workingFolder = "/home/anna/.local/share/pimu";
         return f;
       }(),
       FolderKind::User, "/home/anna/.local/share/pimu", share},
      {"build tree, started in its game folder", facts(true, true, false, "", "/home/anna"),
       FolderKind::Working, "/home/anna/spiele", ""},
      {"build tree, started from elsewhere", facts(false, true, false, "", "/home/anna"),
       FolderKind::Program, "/opt/x/usr/bin", ""},
      {"nothing found: the working folder, as on DOS", facts(false, false, false, "", "/h"),
       FolderKind::Working, "/home/anna/spiele", ""},
      {"--folder wins over everything", facts(true, true, true, "", "/h", "/srv/kind2"),
       FolderKind::Explicit, "/srv/kind2", share},
      {"--folder of a program that is not installed", facts(false, true, false, "", "/h", "k"),
       FolderKind::Explicit, "k", ""},
      {"--folder naming the installed files' own folder",
       facts(false, false, true, "", "/h", share), FolderKind::Explicit, share, ""},
  };
  for (const Case& c : cases) {
    FolderChoice choice = ChooseGameFolder(c.facts);
    EXPECT_EQ(choice.kind, c.kind) << c.what;
    EXPECT_EQ(choice.folder, c.folder) << c.what;
    EXPECT_EQ(choice.installedFiles, c.installedFiles) << c.what;
  }
}

// cmake --install --prefix ~/.local: the installation's read-only files lie in the folder that
// would be its user's own; the user's game goes beside them, and other users keep theirs.
TEST(ChooseGameFolder, AnInstallationInTheUsersOwnLocalFolder) {
  struct Case {
    const char* what;
    fs::path working;
    bool workingHoldsGame;
    std::string dataHome;
    std::string home;
    fs::path folder;
  };
  const fs::path share = "/home/anna/.local/share/pimu";
  const fs::path beside = "/home/anna/.local/share/pimu-spiel";
  // The first five rows all lead to a user folder equal to share, so the -spiel folder beside it
  // is expected. In the second, /home/anna/.local/share/ plus pimu is share again, despite the
  // trailing slash. Bob's own folder does not collide and keeps the plain name.
  const Case cases[] = {
      {"from the menu", "/home/anna", false, "", "/home/anna", beside},
      {"XDG_DATA_HOME naming the same folder", "/", false, "/home/anna/.local/share/", "/home/anna",
       beside},
      {"a home given with a trailing slash", "/", false, "", "/home/anna/", beside},
      {"started inside the installed files", share, true, "", "/home/anna", beside},
      {"started inside the user's folder beside them", beside, true, "", "/home/anna", beside},
      {"another user of the same installation", "/home/bob", false, "", "/home/bob",
       "/home/bob/.local/share/pimu"},
  };
  for (const Case& c : cases) {
    FolderFacts f;
    f.workingFolder = c.working;
    f.workingFolderHoldsGame = c.workingHoldsGame;
    f.programFolder = "/home/anna/.local/bin";
    f.installedFiles = share;
    f.dataHome = c.dataHome;
    f.home = c.home;
    FolderChoice choice = ChooseGameFolder(f);
    EXPECT_EQ(choice.kind, FolderKind::User) << c.what;
    EXPECT_EQ(choice.folder, c.folder) << c.what;
    EXPECT_EQ(choice.installedFiles, share) << c.what;
  }
  // The package's read-only folder is nobody's to write in either, even when started there.
  FolderFacts package;
  package.workingFolder = "/usr/share/pimu";
  package.workingFolderHoldsGame = true;
  package.programFolder = "/usr/games";
  package.installedFiles = "/usr/share/pimu";
  package.home = "/home/anna";
  // The working folder holds a game here too, but it is the same path as installedFiles, which
  // sets it apart from a game folder the user made: that one would give Working.
  FolderChoice choice = ChooseGameFolder(package);
  EXPECT_EQ(choice.kind, FolderKind::User);
  EXPECT_EQ(choice.folder, "/home/anna/.local/share/pimu");
}

// An installation's share/pimu and a user folder beside it.
struct Installed : ::testing::Test {
  // Must stay the first member: share and user are initialised from root.path(), and members are
  // initialised in the order of their declaration.
  TempFolder root;
  fs::path share = root.path() / "usr/share/pimu";
  fs::path user = root.path() / "home/.local/share/pimu";
  // Writes only the installation. Nothing is put under home, so a test that fills the user's
  // folder first also has its parent folders made.
  void SetUp() override {
    root.Write("usr/share/pimu/Pimu_INI.TOK", "intro\r\n");
    root.Write("usr/share/pimu/Pimu_4BR.TOK", "phrases\r\n");
    root.Write("usr/share/pimu/TON_4BR/SAY_0301.ton", "sample");
  }
  // Reads in binary so that \r\n compares unchanged, and follows links to the installed file. A
  // missing file or a broken link reads as an empty string.
  std::string ReadUser(const std::string& name) const {
    std::ifstream in(user / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(Installed, TheFirstStartMakesTheFolderAndTheGameFindsItsFilesThere) {
  FillGameFolder(user, share);
  EXPECT_TRUE(fs::is_symlink(user / "Pimu_INI.TOK"));
  GameFolder folder(user);
  // The names asked for differ in case from those on disk, and the next one uses a backslash, so
  // this also checks that lookup copes with both through the links.
  EXPECT_TRUE(folder.FileExists("pimu_ini.tok"));
  EXPECT_TRUE(folder.FileExists("TON_4BR\\say_0301.ton"));
  // What the game writes lands in the user's folder; the installed files stay as they are.
  folder.OpenTextFile("4_brimol.lst", FileMode::Write);
  folder.WriteLine("Lena");
  folder.CloseTextFile();
  // symlink_status looks at the entry itself; plain is_regular_file would follow a link and pass
  // even if the list were one.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user / "4_brimol.lst")));
  EXPECT_FALSE(fs::exists(share / "4_brimol.lst"));
}

TEST_F(Installed, AnUpdatedPackageBringsItsFilesAndTheUsersOwnStay) {
  FillGameFolder(user, share);
  root.Write("home/.local/share/pimu/4_brimol.lst", "Lena\r\n");
  root.Write("home/.local/share/pimu/Pimu.par", "\r\n 0 \r\n");
  // The new version adds a file, drops one, and is unpacked somewhere else.
  root.Write("usr/share/pimu/Neu.TOK", "new\r\n");
  fs::remove(share / "Pimu_4BR.TOK");
  fs::path moved = root.path() / "elsewhere/share/pimu";
  // rename does not make missing parents, so the new place needs its parent first. After the move
  // every link from the first fill is broken, as its target path is gone.
  fs::create_directories(moved.parent_path());
  fs::rename(share, moved);
  FillGameFolder(user, moved);

  EXPECT_EQ(ReadUser("Neu.TOK"), "new\r\n");
  EXPECT_EQ(fs::read_symlink(user / "Pimu_INI.TOK"), moved / "Pimu_INI.TOK");
  // Plain exists follows links and would be false for a leftover broken link too. Asking
  // symlink_status proves that the link itself was removed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(user / "Pimu_4BR.TOK")));
  EXPECT_EQ(ReadUser("4_brimol.lst"), "Lena\r\n");
  EXPECT_EQ(ReadUser("Pimu.par"), "\r\n 0 \r\n");
}

// A folder of the user's own (--folder on an existing folder, or a user folder that is a link to
// a shared one): what stands there under an installed name is never replaced, the user's links
// stay, broken and hidden ones too, and the setup names what it left alone.
TEST_F(Installed, TheUsersOwnFilesFoldersAndLinksStay) {
  const fs::path shared = root.path() / "family/pimu";
  root.Write("family/pimu/Pimu_INI.TOK", "our own intro\r\n");
  root.Write("family/pimu/TON_4BR/mine.ton", "our sample");
  root.Write("family/phrases.txt", "our phrases\r\n");
  // A working link of the user's under an installed name: it must count as theirs because it does
  // not point into the installation.
  fs::create_symlink(root.path() / "family/phrases.txt", shared / "Pimu_4BR.TOK");
  // Broken links alone must not be taken for leftovers of an older installation. These two point
  // elsewhere and bear no installed name, so they stay and are not reported either.
  fs::create_symlink("/nowhere/at/all", shared / ".hidden");
  fs::create_symlink("/nowhere/else", shared / "alt");
  fs::create_directories(user.parent_path());
  fs::create_directory_symlink(shared, user);

  std::vector<fs::path> leftAlone = FillGameFolder(user, share);
  // Sorted so that the test does not depend on the order in which the folder is walked.
  std::sort(leftAlone.begin(), leftAlone.end());
  EXPECT_EQ(leftAlone, (std::vector<fs::path>{user / "Pimu_4BR.TOK", user / "Pimu_INI.TOK",
                                              user / "TON_4BR"}));
  EXPECT_EQ(ReadUser("Pimu_INI.TOK"), "our own intro\r\n");
  EXPECT_EQ(ReadUser("TON_4BR/mine.ton"), "our sample");
  // A folder of the user's under an installed name is left whole, not merged: the installed sample
  // is not added to it.
  EXPECT_FALSE(fs::exists(user / "TON_4BR/SAY_0301.ton"));
  EXPECT_EQ(fs::read_symlink(shared / "Pimu_4BR.TOK"), root.path() / "family/phrases.txt");
  EXPECT_EQ(fs::read_symlink(shared / ".hidden"), "/nowhere/at/all");
  EXPECT_EQ(fs::read_symlink(shared / "alt"), "/nowhere/else");
}

TEST(GameFolderSetup, AFolderThatCannotBeMadeIsNamedInTheError) {
  TempFolder root;
  root.Write("datei", "a file where a folder should be");
  // A regular file stands where the parent folder should be, so creating the folder fails whatever
  // the user's rights are.
  const fs::path folder = root.path() / "datei" / "pimu";
  try {
    // With no installed files there is nothing to link, yet the folder must still be made, so the
    // error comes from that step.
    FillGameFolder(folder, {});
    FAIL() << "no error";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.reason, EndReason::Error);
    EXPECT_NE(e.message.find(folder.string()), std::string::npos) << e.message;
    EXPECT_NE(e.message.find("Spielordner"), std::string::npos) << e.message;
  }
}

TEST(GameFolderSetup, RunMainReportsTheFolderAndEndsWithAnError) {
  TempFolder root;
  root.Write("datei", "");
  const std::string folder = (root.path() / "datei" / "pimu").string();
  // The trace lies outside the folder that cannot be made, so it can still be written and record
  // the error end.
  const std::string trace = (root.path() / "trace.txt").string();
  bool gameRan = false;
  testing::MainRun run =
      testing::RunMainWith({"pimu", "--headless", "--folder", folder, "--trace", trace},
                           [&](Machine&) { gameRan = true; });
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(gameRan);
  // The two escaped bytes are the UTF-8 form of the umlaut. The s after them is no hex digit, so
  // the escape ends there.
  EXPECT_NE(run.err.find("Spielordner l\xC3\xA4sst sich nicht anlegen: " + folder),
            std::string::npos)
      << run.err;
  EXPECT_NE(root.Read("trace.txt").find("end error"), std::string::npos);
}

TEST(GameFolderSetup, FolderOptionRunsTheGameInThatFolder) {
  TempFolder root;
  // Neither neu nor kind2 exists yet, so both levels have to be made.
  const fs::path folder = root.path() / "neu" / "kind2";
  std::vector<std::string> args = {"pimu", "--headless", "--folder", folder.string()};
  // The pointers refer into the strings of args, which must therefore outlive the RunMain call and
  // not be changed before it.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  fs::path seen;
  // The game only notes its root folder and returns at once, which counts as a normal end with
  // status 0. The path is copied into seen, to be compared once RunMain has returned.
  int status = RunMain(
      static_cast<int>(argv.size()), argv.data(), [&](Machine& m) { seen = m.Files().Root(); },
      nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(seen, folder);
  EXPECT_TRUE(fs::is_directory(folder));
  // The option without a value is refused while parsing, before any folder is touched.
  EXPECT_THROW(ParsePortOptions({"--folder"}), OptionError);
}

}  // namespace
}  // namespace pimu
