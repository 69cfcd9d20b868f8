// Which folder the game runs in on Windows: a portable copy plays where it lies, an installed one
// in the user's application data, filled from the installed files.
#include "hosts/windows_folder_choice.h"

#include <gtest/gtest.h>

namespace pimu {
namespace {

namespace fs = std::filesystem;

// The cases pin an order of preference. An explicit folder wins, then a working folder that holds
// the game and is writable, then a program folder that does. Failing these, the user's folder is
// chosen if there are files to fill it from, and otherwise the working folder, even when it is not
// writable.
TEST(ChooseWindowsGameFolder, EachPlaceTheProgramCanBeStartedFrom) {
  // Both flags count: a folder with the game that cannot be written to is passed over as a place
  // to play.
  struct Place {
    bool holdsGame;
    bool writable;
  };
  struct Case {
    const char* what;
    Place working;
    Place program;
    bool installed;
    fs::path appData;
    fs::path explicitFolder;
    FolderKind kind;
    fs::path folder;
    // The expected source for filling the chosen folder, empty when nothing is to be copied. For a
    // locked portable copy it is the program folder itself.
    fs::path installedFiles;
  };
  const fs::path working = "D:/Spiele";
  const fs::path program = "C:/Program Files/Pimu";
  const fs::path appData = "C:/Users/Anna/AppData/Roaming";
  const fs::path files = program / "Spieldateien";
  const Place none{false, false}, readOnlyGame{true, false}, game{true, true};
  // Without application data the kind stays User but the folder comes back empty, so a caller has
  // to expect that pair.
  const Case cases[] = {
      {"installed, started from the Start menu",
       none,
       none,
       true,
       appData,
       {},
       FolderKind::User,
       appData / "Pimu",
       files},
      {"installed, Windows names no application data",
       none,
       none,
       true,
       {},
       {},
       FolderKind::User,
       "",
       files},
      {"installed, started inside a game folder the user made",
       game,
       none,
       true,
       appData,
       {},
       FolderKind::Working,
       working,
       ""},
      {"installed, started inside its own files",
       readOnlyGame,
       none,
       true,
       appData,
       {},
       FolderKind::User,
       appData / "Pimu",
       files},
      {"a portable copy on a stick",
       none,
       game,
       false,
       appData,
       {},
       FolderKind::Program,
       program,
       ""},
      {"a portable copy on a locked stick",
       none,
       readOnlyGame,
       false,
       appData,
       {},
       FolderKind::User,
       appData / "Pimu",
       program},
      {"a portable copy started inside a game folder of its own",
       game,
       game,
       false,
       appData,
       {},
       FolderKind::Working,
       working,
       ""},
      {"a stray pimu.exe: the working folder, as on DOS",
       none,
       none,
       false,
       appData,
       {},
       FolderKind::Working,
       working,
       ""},
      {"--folder of an installed program is filled from its files", game, none, true, appData,
       "E:/kind2", FolderKind::Explicit, "E:/kind2", files},
      {"--folder of a portable copy", none, game, false, appData, "E:/kind2", FolderKind::Explicit,
       "E:/kind2", ""},
  };
  // Both folder paths are the same in every case; what varies is the flags, the installed files,
  // the application data and the explicit folder.
  for (const Case& c : cases) {
    WindowsFolderFacts facts;
    facts.explicitFolder = c.explicitFolder;
    facts.workingFolder = working;
    facts.workingFolderHoldsGame = c.working.holdsGame;
    facts.workingFolderWritable = c.working.writable;
    facts.programFolder = program;
    facts.programFolderHoldsGame = c.program.holdsGame;
    facts.programFolderWritable = c.program.writable;
    // An empty path is how the facts say that the program is not installed.
    facts.installedFiles = c.installed ? files : fs::path();
    facts.appData = c.appData;
    const FolderChoice choice = ChooseWindowsGameFolder(facts);
    EXPECT_EQ(choice.kind, c.kind) << c.what;
    EXPECT_EQ(choice.folder, c.folder) << c.what;
    EXPECT_EQ(choice.installedFiles, c.installedFiles) << c.what;
  }
}

}  // namespace
}  // namespace pimu
