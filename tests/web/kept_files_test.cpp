// The high-score list and the parameter file outlast a visit to the page; nothing else is kept.
#include "hosts/page/kept_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace pimu {
namespace {

using testing::TempFolder;

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class KeptFilesTest : public ::testing::Test {
 protected:
  KeptFilesTest() {
    std::filesystem::create_directories(store);
    std::filesystem::create_directories(game);
  }
  TempFolder folder;
  std::filesystem::path store = folder.path() / "kept";
  std::filesystem::path game = folder.path() / "game";
};

TEST_F(KeptFilesTest, OnlyTheListAndTheParameterFileAreKept) {
  EXPECT_TRUE(IsKeptFile("4_brimol.lst"));
  EXPECT_TRUE(IsKeptFile("4_BRIMOL.LST"));
  EXPECT_TRUE(IsKeptFile("PIMU.PAR"));
  EXPECT_TRUE(IsKeptFile("4_brimol.bak"));
  EXPECT_FALSE(IsKeptFile("Pimu_INI.TOK"));
  EXPECT_FALSE(IsKeptFile("TON_4BR\\pimu.par"));
}

TEST_F(KeptFilesTest, AWrittenListGoesToTheStoreAndComesBackAtTheNextVisit) {
  Write(game / "4_brimol.lst", "LENA\r\n");
  Write(game / "Pimu_INI.TOK", "text\r\n");
  EXPECT_TRUE(KeepWrittenFile(store, game, "4_brimol.lst"));
  EXPECT_FALSE(KeepWrittenFile(store, game, "Pimu_INI.TOK"));
  EXPECT_EQ(Read(store / "4_brimol.lst"), "LENA\r\n");
  EXPECT_FALSE(std::filesystem::exists(store / "Pimu_INI.TOK"));

  // The next visit begins with a fresh game folder.
  std::filesystem::remove_all(game);
  std::filesystem::create_directories(game);
  RestoreKeptFiles(store, game);
  EXPECT_EQ(Read(game / "4_brimol.lst"), "LENA\r\n");
}

// The set-up screen writes "PIMU.PAR", the game "Pimu.par": one file, kept once.
TEST_F(KeptFilesTest, AnotherSpellingReplacesTheFileInTheStore) {
  Write(game / "Pimu.par", "old\r\n");
  ASSERT_TRUE(KeepWrittenFile(store, game, "Pimu.par"));
  std::filesystem::remove(game / "Pimu.par");
  Write(game / "PIMU.PAR", "new\r\n");
  ASSERT_TRUE(KeepWrittenFile(store, game, "PIMU.PAR"));
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(store)) {
    ++count;
    EXPECT_EQ(Read(entry.path()), "new\r\n");
  }
  EXPECT_EQ(count, 1);
}

TEST_F(KeptFilesTest, AnEmptyOrMissingStoreRestoresNothing) {
  RestoreKeptFiles(folder.path() / "none", game);
  RestoreKeptFiles(store, game);
  EXPECT_TRUE(std::filesystem::is_empty(game));
}

// Only plain files come back into the game folder: a folder or a link stored under a kept name
// stays out, and a save replaces such a folder in the store instead of failing every time.
TEST_F(KeptFilesTest, OnlyPlainFilesComeBackAndAFolderUnderAKeptNameGivesWay) {
  std::filesystem::create_directories(store / "4_brimol.lst" / "inside");
  Write(folder.path() / "elsewhere", "not the game's\r\n");
  std::filesystem::create_symlink(folder.path() / "elsewhere", store / "Pimu.par");
  RestoreKeptFiles(store, game);
  EXPECT_TRUE(std::filesystem::is_empty(game));

  Write(game / "4_brimol.lst", "LENA\r\n");
  EXPECT_TRUE(KeepWrittenFile(store, game, "4_brimol.lst"));
  EXPECT_EQ(Read(store / "4_brimol.lst"), "LENA\r\n");
}

// A damaged list set aside in the game folder is set aside in the store too, so the next visit
// does not bring it back.
TEST_F(KeptFilesTest, AListSetAsideLeavesTheStoreUnderItsNewName) {
  Write(store / "4_brimol.lst", "cut");
  Write(game / "4_brimol.lst.defekt-1", "cut");
  EXPECT_TRUE(KeepSetAsideFile(store, game, "4_brimol.lst", "4_brimol.lst.defekt-1"));
  EXPECT_FALSE(std::filesystem::exists(store / "4_brimol.lst"));
  EXPECT_EQ(Read(store / "4_brimol.lst.defekt-1"), "cut");
  EXPECT_FALSE(KeepSetAsideFile(store, game, "Pimu_INI.TOK", "Pimu_INI.TOK.defekt-1"));
}

}  // namespace
}  // namespace pimu
