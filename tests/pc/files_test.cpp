/*
 * Runs GameFolder against real files in a scratch folder made for each test. The tests lay files
 * on disk directly, act through DOS-style names and then look at the disk again. Fatal errors
 * arrive as ProgramEnd with a German message. A text file written line by line replaces the old
 * one only at CloseTextFile or when the next file is opened, so many tests compare the disk before
 * and after that point. Tests that lower process limits have to put them back before they go on.
 */
#include "pc/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "pc/end.h"
#include "tests/support/case_names.h"
#include "tests/support/read_only_folder.h"

namespace pimu {
namespace {

namespace fs = std::filesystem;

// A fresh game folder inside a scratch folder, so that "outside the game folder" exists too.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pimu_files_XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern has to be a writable string. The folder it
    // makes is new, so tests running side by side do not meet.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    root_ = scratch_ / "game";
    fs::create_directory(root_);
    // Open to others, so that a test can run as a user without write access.
    fs::permissions(scratch_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    folder_ = std::make_unique<GameFolder>(
        root_, [this](const std::string& name) { written_.push_back(name); });
  }
  void TearDown() override {
    // Goes first, so that a file still open for writing is given up while its folder exists.
    folder_.reset();
    std::error_code error;
    // A test may have left the folder read-only, and then its entries could not be removed. Errors
    // are ignored, as a throw here would add a second failure to the test's own.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(scratch_, error);
  }

  // Writes straight to the disk, past GameFolder, and replaces a file of that name. NUL bytes get
  // through, but a literal that holds one needs the s suffix or is cut there.
  void Put(const fs::path& relative, std::string_view bytes) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream out(root_ / relative, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Get(const fs::path& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Lists hidden names too, which is how a forgotten temporary shows up. The names are sorted
  // because directory_iterator gives them in no fixed order.
  std::vector<std::string> Entries(const fs::path& relative = {}) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / relative)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path scratch_, root_;
  std::unique_ptr<GameFolder> folder_;
  std::vector<std::string> written_;
};

// Runs action and expects the program to end with an error that shows message.
void ExpectError(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "expected the program to end with \"" << message << "\"";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::Error);
    EXPECT_EQ(end.message, message);
  }
}

struct ReadCase {
  const char* what;
  std::string bytes;
  std::string reads;  // F ReadField, N ReadNumber, L ReadLine
  std::vector<std::string> expected;
  bool endAfter;  // AtEndOfFile after the reads
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.what;
}

class ReadingRules : public GameFolderTest, public ::testing::WithParamInterface<ReadCase> {};

// Each letter of reads is one call on the same open file, so a case also fixes where one kind of
// read leaves the position for the next.
TEST_P(ReadingRules, ReadsAsBasicDoes) {
  const ReadCase& c = GetParam();
  Put("DATA.TXT", c.bytes);
  folder_->OpenTextFile("DATA.TXT", FileMode::Read);
  std::vector<std::string> got;
  for (char read : c.reads) {
    if (read == 'F') got.push_back(folder_->ReadField());
    if (read == 'N') got.push_back(std::to_string(folder_->ReadNumber()));
    if (read == 'L') got.push_back(folder_->ReadLine());
  }
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(folder_->AtEndOfFile(), c.endAfter);
  folder_->CloseTextFile();
}

using namespace std::string_literals;

// A number read takes the blank and line end behind it along; otherwise Bert, after the line with
// 120, would read as an empty field. Numbers are held within 16 bits (40000 becomes 32767), and
// halves go to the even neighbour (2.5 to 2, 3.5 to 4). Text without a number gives 0, and 7x
// gives 7. The Ctrl-Z literal is split because the b would otherwise count as another hex digit of
// the escape.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingRules,
    ::testing::Values(
        ReadCase{"fields end at commas and line ends",
                 "ab,cd\r\nef\r\n",
                 "FFF",
                 {"ab", "cd", "ef"},
                 true},
        ReadCase{
            "leading blanks skipped, trailing kept", "  ab ,  cd\r\n", "FF", {"ab ", "cd"}, true},
        ReadCase{"an empty line is an empty field", "\r\n 0 \r\n", "FN", {"", "0"}, true},
        ReadCase{"a quoted field keeps its commas", "\"a, b\" x,c\r\n", "FF", {"a, b", "c"}, true},
        ReadCase{
            "an unclosed quote ends at the line end", "\"abc\r\nx\r\n", "FF", {"abc", "x"}, true},
        ReadCase{
            "numbers in display form", " 15 \r\n 0 \r\n-3 \r\n", "NNN", {"15", "0", "-3"}, true},
        ReadCase{"numbers split by commas, blanks and lines",
                 "1,2 3\r\n\r\n  4",
                 "NNNN",
                 {"1", "2", "3", "4"},
                 true},
        ReadCase{"a text line with commas is read whole, its numbers follow",
                 "Hallo, ich bin Pimu, ja!\r\n3,10,301\r\nNa, gut.\r\n",
                 "LNNNL",
                 {"Hallo, ich bin Pimu, ja!", "3", "10", "301", "Na, gut."},
                 true},
        ReadCase{"a field after a number line starts on the next line",
                 "Anna\r\n 3 \r\n 1 \r\n 120 \r\nBert\r\n",
                 "FNNNF",
                 {"Anna", "3", "1", "120", "Bert"},
                 true},
        ReadCase{
            "lone line feeds end lines too", "a\nb, c\n7\n", "LFFN", {"a", "b", "c", "7"}, true},
        ReadCase{"text that is no number reads as 0", "abc,7x,-\r\n", "NNN", {"0", "7", "0"}, true},
        ReadCase{"values beyond 16 bits are held at the limits",
                 "40000,-40000,1E9,-1e999\r\n",
                 "NNNN",
                 {"32767", "-32768", "32767", "-32768"},
                 true},
        ReadCase{"fractions round to the even neighbour",
                 "2.5,3.5,-0.5,1e-999\r\n",
                 "NNNN",
                 {"2", "4", "0", "0"},
                 true},
        ReadCase{"Ctrl-Z ends the file",
                 "a\r\n\x1A"
                 "b\r\n",
                 "L",
                 {"a"},
                 true},
        ReadCase{"NUL bytes are ordinary characters", "a\0b\r\nc"s, "L", {"a\0b"s}, false},
        ReadCase{"the last line needs no line end", "abc", "L", {"abc"}, true},
        ReadCase{"a blank line left over is not the end", "a\r\n\r\n", "L", {"a"}, false}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// Writes and then reads back, so both directions have to agree on the display form: a number has a
// minus or a blank in front and a blank behind.
TEST_F(GameFolderTest, WritesLinesAndNumbersInDisplayForm) {
  folder_->OpenTextFile("Pimu.par", FileMode::Write);
  folder_->WriteLine("Hallo, Welt");
  folder_->WriteLine("");
  folder_->WriteNumberLine(15);
  folder_->WriteNumberLine(0);
  folder_->WriteNumberLine(-3);
  // The smallest 16-bit number has no positive counterpart in 16 bits, so printing it by negating
  // it first in that width would go wrong.
  folder_->WriteNumberLine(-32768);
  folder_->CloseTextFile();
  EXPECT_EQ(Get("Pimu.par"), "Hallo, Welt\r\n\r\n 15 \r\n 0 \r\n-3 \r\n-32768 \r\n");
  EXPECT_EQ(written_, std::vector<std::string>{"Pimu.par"});

  folder_->OpenTextFile("PIMU.PAR", FileMode::Read);
  EXPECT_EQ(folder_->ReadLine(), "Hallo, Welt");
  EXPECT_EQ(folder_->ReadField(), "");
  EXPECT_EQ(folder_->ReadNumber(), 15);
  EXPECT_EQ(folder_->ReadNumber(), 0);
  EXPECT_EQ(folder_->ReadNumber(), -3);
  EXPECT_EQ(folder_->ReadNumber(), -32768);
  EXPECT_TRUE(folder_->AtEndOfFile());
}

TEST_F(GameFolderTest, DosNamesResolveWithoutRegardToCase) {
  Put("Pimu.par", "x");
  Put("TON_4BR/say_0301.ton", "x");
  Put(".hidden", "x");
  Put("TON_4BR/.hidden.ton", "x");
  fs::create_directories(root_ / "Folder.lst");
  // The unnamed stream closes at the end of this statement. The file really exists, so a nullopt
  // for it shows a refusal and not a missing file.
  std::ofstream(scratch_ / "outside.txt") << "x";
  struct Case {
    std::string name;
    std::optional<fs::path> onDisk;
  };
  // Plain names and names in a subfolder are found in any case and with either slash. Hidden
  // names, a part that is empty, . or .., a leading slash and a drive letter are refused, even
  // where the path would end at an existing file: TON_4BR\..\Pimu.par leads to Pimu.par and is
  // still not resolved.
  const Case cases[] = {
      {"Pimu.par", root_ / "Pimu.par"},
      {"PIMU.PAR", root_ / "Pimu.par"},
      {"pimu.par", root_ / "Pimu.par"},
      {"ton_4br\\SAY_0301.TON", root_ / "TON_4BR" / "say_0301.ton"},
      {"TON_4BR/say_0301.ton", root_ / "TON_4BR" / "say_0301.ton"},
      {"Folder.lst", std::nullopt},  // a folder is no file
      {"TON_4BR", std::nullopt},
      {".hidden", std::nullopt},
      {"TON_4BR\\.hidden.ton", std::nullopt},
      {"..\\outside.txt", std::nullopt},
      {"TON_4BR\\..\\Pimu.par", std::nullopt},
      {".\\Pimu.par", std::nullopt},
      {(scratch_ / "outside.txt").string(), std::nullopt},
      {"\\Pimu.par", std::nullopt},
      {"C:Pimu.par", std::nullopt},
      {"C:\\Pimu.par", std::nullopt},
      {"TON_4BR\\\\say_0301.ton", std::nullopt},
      {"TON_4BR\\", std::nullopt},
      {"", std::nullopt},
      {"missing.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(folder_->Resolve(c.name), c.onDisk);
    EXPECT_EQ(folder_->FileExists(c.name), c.onDisk.has_value());
  }
}

// The message gives the name as the caller wrote it, backslashes included. A path that leaves the
// folder is reported like a missing file.
TEST_F(GameFolderTest, MissingFilesEndTheProgramNamingTheFile) {
  ExpectError([&] { folder_->OpenTextFile("Pimu_INI.TOK", FileMode::Read); },
              "Datei nicht gefunden: Pimu_INI.TOK");
  ExpectError([&] { folder_->ReadFileBytes("TON_4BR\\say_0001.ton", 0, 7); },
              "Datei nicht gefunden: TON_4BR\\say_0001.ton");
  ExpectError([&] { folder_->OpenTextFile("..\\game\\x", FileMode::Read); },
              "Datei nicht gefunden: ..\\game\\x");
  ExpectError([&] { folder_->DeleteFile("Pimu.key"); }, "Datei nicht gefunden: Pimu.key");
}

TEST_F(GameFolderTest, ReadingPastTheEndEndsTheProgram) {
  // A parameter file with fewer values than the start-up reads; blanks and line ends at the end
  // leave no number to read.
  Put("Pimu.par", "\r\n 0 \r\n  \r\n");
  // After the first two reads only the line with two blanks is left. ReadNumber skips it and meets
  // the end. ReadField and ReadLine would accept it as an empty or blank value, so those rounds
  // use it up with a ReadLine first.
  for (char read : std::string("FNL")) {
    SCOPED_TRACE(read);
    folder_->OpenTextFile("pimu.PAR", FileMode::Read);
    folder_->ReadField();
    folder_->ReadNumber();
    ExpectError(
        [&] {
          if (read == 'F') {
            folder_->ReadLine();  // the blank line
            folder_->ReadField();
          }
          if (read == 'N') folder_->ReadNumber();
          if (read == 'L') {
            folder_->ReadLine();
            folder_->ReadLine();
          }
        },
        "Eingabe nach Dateiende: pimu.PAR");
    folder_->CloseTextFile();
  }
}

TEST_F(GameFolderTest, DamagedFilesNeverCrash) {
  std::string bytes;
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 24);
  }
  bytes += std::string(300000, 'x');  // one very long line
  Put("4_brimol.lst", bytes);
  for (char read : std::string("FNL")) {
    folder_->OpenTextFile("4_brimol.lst", FileMode::Read);
    int reads = 0;
    try {
      while (!folder_->AtEndOfFile()) {
        if (read == 'F') folder_->ReadField();
        if (read == 'N') folder_->ReadNumber();
        if (read == 'L') folder_->ReadLine();
        // Turns an endless loop into a failure: a read that uses up nothing would leave
        // AtEndOfFile false for good.
        ASSERT_LT(++reads, 100000) << "reads make no progress";
      }
    } catch (const ProgramEnd& end) {
      // Running past the end is allowed, since the rest may hold no number although it is not yet
      // the end, such as blank lines before a ReadNumber.
      EXPECT_EQ(end.message, "Eingabe nach Dateiende: 4_brimol.lst");
    }
    folder_->CloseTextFile();
  }
}

TEST_F(GameFolderTest, WriteReplacesTheFileOfThatDosNameAndKeepsItsSpelling) {
  Put("Pimu.par", "old\r\n");
  folder_->OpenTextFile("PIMU.PAR", FileMode::Write);
  folder_->WriteLine("new");
  // Nothing is replaced before the file is closed.
  EXPECT_EQ(Get("Pimu.par"), "old\r\n");
  EXPECT_TRUE(written_.empty());
  folder_->CloseTextFile();
  EXPECT_EQ(Get("Pimu.par"), "new\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Pimu.par"});
  EXPECT_EQ(written_, std::vector<std::string>{"PIMU.PAR"});
}

TEST_F(GameFolderTest, WriteCreatesANewFileWithTheNameAsGiven) {
  fs::create_directories(root_ / "TON_4BR");
  // The folder part is matched to the existing TON_4BR without regard to case; only the new file's
  // own name is taken letter by letter.
  folder_->OpenTextFile("ton_4br\\New.Txt", FileMode::Write);
  folder_->WriteLine("a");
  folder_->CloseTextFile();
  EXPECT_EQ(Entries("TON_4BR"), std::vector<std::string>{"New.Txt"});
  EXPECT_EQ(Get("TON_4BR/New.Txt"), "a\r\n");
}

TEST_F(GameFolderTest, OpeningAnotherFileStoresTheOneBeingWritten) {
  Put("Pimu_INI.TOK", "Zeile\r\n");
  folder_->OpenTextFile("4_brimol.lst", FileMode::Write);
  folder_->WriteLine("Anna");
  // This call first finishes the pending write. Without that the list would be lost, as no
  // CloseTextFile follows for it.
  folder_->OpenTextFile("Pimu_INI.TOK", FileMode::Read);
  EXPECT_EQ(Get("4_brimol.lst"), "Anna\r\n");
  EXPECT_EQ(folder_->ReadLine(), "Zeile");
}

TEST_F(GameFolderTest, AFileLeftOpenForWritingLeavesTheOldOne) {
  Put("4_brimol.lst", "old\r\n");
  folder_->OpenTextFile("4_brimol.lst", FileMode::Write);
  folder_->WriteLine("half");
  // Destroying the folder without CloseTextFile drops the lines: a half-written file must not
  // replace a whole one, and no temporary may stay.
  folder_.reset();
  EXPECT_EQ(Get("4_brimol.lst"), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"4_brimol.lst"});
}

// All three fail in OpenTextFile already: the parent folder is missing, the name belongs to a
// folder, or the path leads out of the game folder.
TEST_F(GameFolderTest, WritesThatCannotStartEndTheProgram) {
  fs::create_directories(root_ / "Folder.lst");
  ExpectError([&] { folder_->OpenTextFile("NOFOLDER\\x.lst", FileMode::Write); },
              "Fehler beim Schreiben: NOFOLDER\\x.lst");
  ExpectError([&] { folder_->OpenTextFile("folder.LST", FileMode::Write); },
              "Fehler beim Schreiben: folder.LST");
  ExpectError([&] { folder_->OpenTextFile("..\\x.lst", FileMode::Write); },
              "Fehler beim Schreiben: ..\\x.lst");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Folder.lst"});
  EXPECT_FALSE(fs::exists(scratch_ / "x.lst"));
}

// A disk that fills up while the file is written: the size limit of the process makes the write
// fail, even for root.
TEST_F(GameFolderTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  Put("4_brimol.lst", "old\r\n");
  folder_->OpenTextFile("4_brimol.lst", FileMode::Write);
  // 200 lines of 36 characters and a line end make 7600 bytes, well above the limit of 1000 set
  // below.
  for (int i = 0; i < 200; ++i) folder_->WriteLine("a line that will not fit on the disk");

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit goes down. The hard limit stays, or a user without privileges could not
  // put the old value back.
  small.rlim_cur = 1000;
  // By default SIGXFSZ kills the process when a write passes the limit. Once ignored, it lets the
  // write fail with an error, which is the case under test.
  auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ExpectError([&] { folder_->CloseTextFile(); }, "Fehler beim Schreiben: 4_brimol.lst");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldSignal);

  EXPECT_EQ(Get("4_brimol.lst"), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"4_brimol.lst"});
  EXPECT_TRUE(written_.empty());
}

// The folder is made read-only for whoever runs the test; root, whom permissions do not stop,
// gives up its rights in a child process first.
TEST_F(GameFolderTest, AReadOnlyFolderLeavesTheOldFile) {
  Put("Pimu.par", "old\r\n");
  // The action may run in a child process, where a failed expectation would not reach this one, so
  // it answers with a number: 0 for the expected message, 1 for a write that went through, 2 for
  // another message.
  int result = testing::InChildWithReadOnlyFolder(root_, [&] {
    try {
      folder_->OpenTextFile("Pimu.par", FileMode::Write);
      folder_->WriteLine("new");
      folder_->CloseTextFile();
    } catch (const ProgramEnd& end) {
      return end.message == "Fehler beim Schreiben: Pimu.par" ? 0 : 2;
    }
    return 1;  // written
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Get("Pimu.par"), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Pimu.par"});
}

// A process that may open no more files (root included) cannot make the temporary: the old file
// stays, and nothing is left behind.
TEST_F(GameFolderTest, NoRoomForTheTemporaryLeavesTheOldFile) {
  Put("Pimu.par", "old\r\n");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit none = saved;
  // Files already open keep working; only new descriptors are refused.
  none.rlim_cur = 0;
  bool failed = false;
  std::string message;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  // The outcome is stored and checked only after the limit is back, since Get and Entries have to
  // open files themselves.
  try {
    folder_->OpenTextFile("Pimu.par", FileMode::Write);
  } catch (const ProgramEnd& end) {
    failed = end.reason == EndReason::Error;
    message = end.message;
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_TRUE(failed);
  EXPECT_EQ(message, "Fehler beim Schreiben: Pimu.par");
  EXPECT_EQ(Get("Pimu.par"), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Pimu.par"});
}

// A file that cannot be deleted stays, and the caller hears of it.
TEST_F(GameFolderTest, AFileInAReadOnlyFolderIsNotDeleted) {
  Put("Pimu.key", "");
  // DeleteFile returns false here instead of ending the program, as it does for a name that is not
  // found.
  int result = testing::InChildWithReadOnlyFolder(
      root_, [&] { return folder_->DeleteFile("PIMU.KEY") ? 1 : 0; });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Entries(), std::vector<std::string>{"Pimu.key"});
}

// What a killed save leaves behind is removed once no save has touched it for a minute; other
// hidden files, and younger temporaries that a running save may still need, stay.
TEST_F(GameFolderTest, LeftoverTemporariesOfTheSavesAreRemoved) {
  // A temporary is named with a dot, the file's name, another dot and six letters or digits. The
  // name is matched without regard to case, as .PIMU.PAR shows.
  const std::vector<std::string> leftovers = {".4_brimol.lst.Ab12Cd", ".Pimu.par.XyZ789",
                                              ".PIMU.PAR.a0b1c2"};
  const std::vector<std::string> kept = {
      ".other.txt.Ab12Cd",     // not a file the game saves
      ".4_brimol.lst.Ab12",    // not six letters or digits
      ".4_brimol.lst.Ab1-Cd",  //
      ".Pimu.par",             //
      "4_brimol.lst",          // the list itself
      "Pimu.par.Ab12Cd",       // not hidden
  };
  // Two minutes is past the limit of one, so age protects none of these files and only the name
  // decides.
  auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const auto& names : {leftovers, kept}) {
    for (const std::string& name : names) {
      Put(name, "x");
      // Set after the write, which would make the file young again.
      fs::last_write_time(root_ / name, old);
    }
  }
  // Its name fits, with Young1 as the six characters, so only its fresh time keeps it.
  Put(".4_brimol.lst.Young1", "a save still writing");
  // Fits by name and, with the time set below, by age, but it is a folder and has to stay.
  fs::create_directory(root_ / ".Pimu.par.Folder");
  fs::last_write_time(root_ / ".Pimu.par.Folder", old);

  folder_->RemoveLeftoverTemporaries({"4_brimol.lst", "Pimu.par"});
  std::vector<std::string> expected = kept;
  expected.push_back(".4_brimol.lst.Young1");
  expected.push_back(".Pimu.par.Folder");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
}

// The numbers after the name are the start offset and the most bytes to read. Offset 3 with 10
// asked for gives the last two of the five bytes; a start at or behind the end gives an empty
// result, not an error.
TEST_F(GameFolderTest, RawBytesAndSizes) {
  Put("TON_4BR/say_0301.ton", "\x01\x02\x03\x04\x05"s);
  using Bytes = std::vector<std::uint8_t>;
  EXPECT_EQ(folder_->ReadFileBytes("TON_4BR\\SAY_0301.TON", 1, 3), (Bytes{2, 3, 4}));
  EXPECT_EQ(folder_->ReadFileBytes("TON_4BR\\say_0301.ton", 3, 10), (Bytes{4, 5}));
  EXPECT_EQ(folder_->ReadFileBytes("TON_4BR\\say_0301.ton", 5, 10), Bytes{});
  EXPECT_EQ(folder_->ReadFileBytes("TON_4BR\\say_0301.ton", 99, 10), Bytes{});
  EXPECT_EQ(folder_->FileSize("ton_4br\\say_0301.ton"), 5u);
  EXPECT_EQ(folder_->FileSize("TON_4BR"), std::nullopt);
  EXPECT_EQ(folder_->FileSize("say_0301.ton"), std::nullopt);
}

// The page lays Pimu's voice into the folder after its start; the names are there from the start
// as empty files.
TEST_F(GameFolderTest, AFileStillArrivingIsFoundAtOnceAndReadOnceItHasArrived) {
  Put("TON_4BR/SAY_0301.ton", "");
  Put("Pimu_TIP.TOK", "");
  std::vector<fs::path> waitedFor;
  // The last argument is called before a file is read, with its path on disk. Here it delivers the
  // bytes itself and returns true to say that they have arrived.
  GameFolder folder(root_, {}, {}, {}, [&](const fs::path& path) {
    waitedFor.push_back(path);
    if (path.filename() == "SAY_0301.ton") Put("TON_4BR/SAY_0301.ton", "\x01\x02\x03"s);
    if (path.filename() == "Pimu_TIP.TOK") Put("Pimu_TIP.TOK", "Hallo\r\n"s);
    return true;
  });
  EXPECT_TRUE(folder.FileExists("ton_4br\\say_0301.ton"));
  EXPECT_TRUE(waitedFor.empty()) << "the start asks whether Pimu speaks before the voice is there";

  using Bytes = std::vector<std::uint8_t>;
  EXPECT_EQ(folder.ReadFileBytes("ton_4br\\say_0301.ton", 1, 5), (Bytes{2, 3}));
  EXPECT_EQ(folder.FileSize("TON_4BR\\SAY_0301.TON"), 3u);
  folder.OpenTextFile("pimu_tip.tok", FileMode::Read);
  EXPECT_EQ(folder.ReadLine(), "Hallo");
  // FileExists adds no entry; ReadFileBytes, FileSize and OpenTextFile add one each. The voice
  // file appears twice, so the wait is asked for again even when its bytes are there.
  EXPECT_EQ(waitedFor,
            (std::vector<fs::path>{root_ / "TON_4BR/SAY_0301.ton", root_ / "TON_4BR/SAY_0301.ton",
                                   root_ / "Pimu_TIP.TOK"}));
}

TEST_F(GameFolderTest, AFileThatNeverArrivesCannotBeRead) {
  Put("TON_4BR/SAY_0301.ton", "");
  Put("Pimu_TIP.TOK", "");
  // The file stays visible, but reading it ends the program, and FileSize gives nullopt instead of
  // the 0 bytes on disk.
  GameFolder folder(root_, {}, {}, {}, [](const fs::path&) { return false; });
  EXPECT_TRUE(folder.FileExists("TON_4BR\\SAY_0301.ton"));
  ExpectError([&] { folder.ReadFileBytes("TON_4BR\\SAY_0301.ton", 0, 7); },
              "Datei nicht lesbar: TON_4BR\\SAY_0301.ton");
  EXPECT_EQ(folder.FileSize("TON_4BR\\SAY_0301.ton"), std::nullopt);
  ExpectError([&] { folder.OpenTextFile("Pimu_TIP.TOK", FileMode::Read); },
              "Datei nicht lesbar: Pimu_TIP.TOK");
}

TEST_F(GameFolderTest, DeleteFindsTheFileWithoutRegardToCase) {
  Put("Pimu.key", "");
  Put("Pimu.par", "x");
  folder_->DeleteFile("PIMU.KEY");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Pimu.par"});
}

// Files far above any real one are refused by their size, before a byte is read; a file just at
// the limit is read as usual.
TEST_F(GameFolderTest, TextFilesAboveTheLimitAreRefusedNamingFileAndLimit) {
  {
    std::ofstream sparse(root_ / "4_brimol.lst", std::ios::binary);
    sparse.seekp((std::streamoff{1} << 30) - 1);  // 1 GB, almost all of it a hole
    sparse.put('\n');
  }
  // ReadText reports the problem in its outcome, while OpenTextFile ends the program with a
  // message.
  EXPECT_EQ(folder_->ReadText("4_brimol.lst").outcome, ReadOutcome::TooLarge);
  ExpectError([&] { folder_->OpenTextFile("4_brimol.lst", FileMode::Read); },
              "Datei zu gro\xE1 (mehr als 1 MB): 4_brimol.lst");

  Put("Pimu_INI.TOK", std::string(kTextFileLimit, 'a'));
  EXPECT_EQ(folder_->ReadText("Pimu_INI.TOK").outcome, ReadOutcome::Read);
  Put("Pimu_INI.TOK", std::string(kTextFileLimit + 1, 'a'));
  EXPECT_EQ(folder_->ReadText("Pimu_INI.TOK").outcome, ReadOutcome::TooLarge);
}

// A file that is there but may not be read says so, instead of "Datei nicht gefunden".
TEST_F(GameFolderTest, AFileThatCannotBeReadIsNotLesbar) {
  Put("Pimu_INI.TOK", "text\r\n");
  Put("Say_test.ton", "bytes");
  fs::permissions(root_ / "Pimu_INI.TOK", fs::perms::none);
  fs::permissions(root_ / "Say_test.ton", fs::perms::none);
  // Root could read the files in spite of their missing permissions, hence the helper. The results
  // 1 to 3 tell what went wrong: the outcome, a read that came through, or another message.
  int result = testing::InChildWithReadOnlyFolder(root_, [&] {
    GameFolder folder(root_);
    if (folder.ReadText("Pimu_INI.TOK").outcome != ReadOutcome::Unreadable) return 1;
    for (auto read : std::vector<std::function<void()>>{
             [&] { folder.OpenTextFile("Pimu_INI.TOK", FileMode::Read); },
             [&] { folder.ReadFileBytes("Say_test.ton", 0, 4); }}) {
      try {
        read();
        return 2;
      } catch (const ProgramEnd& end) {
        if (end.message.rfind("Datei nicht lesbar: ", 0) != 0) return 3;
      }
    }
    return 0;
  });
  EXPECT_EQ(result, 0);
}

// A save keeps the read and write bits of the file it replaces and never any special bit; a new
// file, or one that was a link, takes the folder's. The rename replaces a link, never the file
// it points to.
TEST_F(GameFolderTest, ASaveTakesNoSpecialBitsAndNeverWritesThroughALink) {
  // symlink_status looks at the link itself rather than its target, and the mask keeps the special
  // bits in view too.
  auto mode = [](const fs::path& p) {
    return static_cast<unsigned>(fs::symlink_status(p).permissions() & fs::perms::mask);
  };
  Put("Pimu.par", "old\r\n");
  // Set-user-ID and set-group-ID plus all rights for everyone: the save must drop the special and
  // the execute bits, which leaves 0666.
  fs::permissions(root_ / "Pimu.par", static_cast<fs::perms>(06777));
  folder_->WriteText("Pimu.par", "new\r\n");
  EXPECT_EQ(mode(root_ / "Pimu.par"), 0666u);

  // A folder mode of 0750 without its execute bits gives the 0640 expected for the new file.
  fs::permissions(root_, static_cast<fs::perms>(0750));
  folder_->WriteText("4_brimol.lst", "new\r\n");
  EXPECT_EQ(mode(root_ / "4_brimol.lst"), 0640u);

  const fs::path outside = scratch_ / "elsewhere";
  { std::ofstream(outside) << "not the game's"; }
  // A save that took its mode from the link's target would end at 0600 instead of 0640, and one
  // that wrote through the link would change the text.
  fs::permissions(outside, static_cast<fs::perms>(04700));
  fs::remove(root_ / "4_brimol.lst");
  fs::create_symlink(outside, root_ / "4_brimol.lst");
  folder_->WriteText("4_brimol.lst", "list\r\n");
  EXPECT_FALSE(fs::is_symlink(root_ / "4_brimol.lst"));
  EXPECT_EQ(mode(root_ / "4_brimol.lst"), 0640u);
  EXPECT_EQ(Get("4_brimol.lst"), "list\r\n");
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
  EXPECT_EQ(mode(outside), 04700u);
}

// A file set aside keeps its bytes under the first free name; nothing there is replaced.
TEST_F(GameFolderTest, SettingAsideTakesTheFirstFreeNameAndReplacesNothing) {
  Put("4_brimol.lst.defekt-1", "older");
  Put("4_BRIMOL.LST", "broken");
  // Number 1 is taken although that file is spelled in lower case, so the search for a free name
  // ignores case. The new name is built on the spelling on disk, not on the one passed in.
  EXPECT_EQ(folder_->SetAside("4_brimol.lst"), "4_BRIMOL.LST.defekt-2");
  EXPECT_EQ(Get("4_brimol.lst.defekt-1"), "older");
  EXPECT_EQ(Get("4_BRIMOL.LST.defekt-2"), "broken");
  EXPECT_FALSE(folder_->FileExists("4_brimol.lst"));
  EXPECT_EQ(folder_->SetAside("4_brimol.lst"), std::nullopt);
}

}  // namespace
}  // namespace pimu
