// The intro texts as the start-up reads them and the information page shows them.
#include <gtest/gtest.h>

#include "tests/data/data_file.h"

namespace pimu {
namespace {

using testing::IsGameTextCharacter;
using testing::ReadDataFile;
using testing::SplitCrLfLines;

TEST(IntroFile, HoldsTheInformationPageWithinThirtyCrLfLines) {
  std::string bytes = ReadDataFile("Pimu_INI.TOK");
  ASSERT_FALSE(bytes.empty()) << "data/Pimu_INI.TOK is missing";
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  std::vector<std::string> lines = SplitCrLfLines(bytes);
  // Lines 13-26 fill the page; the table has room for 30.
  EXPECT_GE(lines.size(), 26u);
  EXPECT_LE(lines.size(), 30u);
  for (size_t n = 1; n <= lines.size(); ++n) {
    const std::string& line = lines[n - 1];
    for (unsigned char c : line)
      EXPECT_TRUE(IsGameTextCharacter(c)) << "line " << n << " holds byte " << int(c);
  }
}

TEST(IntroFile, LinesFitTheirRows) {
  std::vector<std::string> lines = SplitCrLfLines(ReadDataFile("Pimu_INI.TOK"));
  for (size_t n = 1; n <= lines.size(); ++n) {
    // Line n of the page stands at row n - 10 from column 1; rows 15 and 16 (lines 25, 26)
    // end at column 40, where the top of the board drawn on that page begins.
    size_t width = (n == 25 || n == 26) ? 40 : 79;
    EXPECT_LE(lines[n - 1].size(), width) << "line " << n << " runs past column " << width;
  }
}

TEST(IntroFile, PageExplainsTheMouseAndTheKeys) {
  std::vector<std::string> lines = SplitCrLfLines(ReadDataFile("Pimu_INI.TOK"));
  ASSERT_GE(lines.size(), 26u);
  std::string page;
  for (size_t n = 13; n <= 26; ++n) page += " " + lines[n - 1] + " ";
  for (std::string_view word : {" R ", "+", "-", "Esc", "Maus", " Ja ", " Nein"})
    EXPECT_NE(page.find(word), std::string::npos) << "lines 13-26 do not mention '" << word << "'";
}

}  // namespace
}  // namespace pimu
