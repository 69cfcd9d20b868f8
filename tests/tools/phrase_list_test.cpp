// Reading the phrase table for the generator and the list of samples it asks for.
#include "tools/voice/phrase_list.h"

#include <gtest/gtest.h>

namespace pimu::voice {
namespace {

// Builds one situation of five entries with consecutive sample numbers, so 301 gives 301 to 305.
// The first entry has its three numbers on one line; the other four put blanks and a line end
// between them, so both forms are read in each group.
std::string Group(const std::string& first, int firstNumber) {
  std::string text = first + "\r\n1,2," + std::to_string(firstNumber) + "\r\n";
  for (int i = 1; i < 5; ++i)
    text +=
        "Zeile " + std::to_string(i) + "\r\n0, 3 ,\r\n" + std::to_string(firstNumber + i) + "\r\n";
  return text;
}

TEST(PhraseList, ReadsTextsWholeAndTheirNumbers) {
  const auto lines = ParsePhraseFile(Group("Sch\x94n, dass du da bist!", 301) + Group("Hm.", 306));
  // Two groups of five: lines[5] opens the second situation. Situations count from 0 but
  // alternatives from 1, so lines[9] is situation 1, alternative 5.
  ASSERT_EQ(lines.size(), 10u);
  // The comma inside the text does not split it, and the CP437 byte is kept unconverted.
  EXPECT_EQ(lines[0].text, "Sch\x94n, dass du da bist!");
  EXPECT_EQ(lines[0].expression, 1);
  EXPECT_EQ(lines[0].waitMode, 2);
  EXPECT_EQ(lines[0].sampleNumber, 301);
  // Blanks and a line end before a number are skipped.
  EXPECT_EQ(lines[1].waitMode, 3);
  EXPECT_EQ(lines[1].sampleNumber, 302);
  EXPECT_EQ(lines[5].situation, 1);
  EXPECT_EQ(lines[9].alternative, 5);
  EXPECT_EQ(lines[9].sampleNumber, 310);
}

TEST(PhraseList, AFileThatStopsShortIsAnErrorThatSaysWhere) {
  const std::string whole = Group("Hallo!", 301);
  struct Case {
    std::string contents;
    std::string named;
  };
  // The second case cuts "Hm.", its line end and "1,2,306" after 5 + 7 = 12 characters, so entry 1
  // is complete and the error must name entry 2. The third has a word where a number belongs and
  // is found by its text.
  const Case cases[] = {
      {whole + "Nur eine Zeile\r\n", "situation 1 entry 1"},
      {whole + Group("Hm.", 306).substr(0, 12), "situation 1 entry 2"},
      {"Hallo!\r\n1,2,zwei\r\n", "\"Hallo!\""},
  };
  for (const Case& c : cases) {
    try {
      ParsePhraseFile(c.contents);
      // Reached only if nothing was thrown. It does not end the test, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted: " << c.contents;
    } catch (const PhraseFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(PhraseList, SampleNamesHaveAtLeastFourDigits) {
  EXPECT_EQ(SampleFilePath(7), "TON_4BR/SAY_0007.ton");
  EXPECT_EQ(SampleFilePath(301), "TON_4BR/SAY_0301.ton");
  // Four digits are a minimum: a longer number is not cut.
  EXPECT_EQ(SampleFilePath(12345), "TON_4BR/SAY_12345.ton");
  EXPECT_EQ(SampleFilePath(kTestSample), "Say_test.ton");
}

TEST(PhraseList, EveryNumberBecomesOneJobAndTheTestSentenceComesLast) {
  std::vector<PhraseLine> lines = ParsePhraseFile(Group("Hallo!", 320));
  lines[3].sampleNumber = 320;  // a second entry with the same number and text
  lines[3].text = "Hallo!";
  const std::vector<SampleJob> jobs = SampleJobs(lines);
  // The group has numbers 320 to 324. With 323 turned into a second 320, four distinct numbers
  // remain, and the test sentence makes five jobs.
  ASSERT_EQ(jobs.size(), 5u);
  EXPECT_EQ(jobs[0].fileName, "TON_4BR/SAY_0320.ton");
  EXPECT_EQ(jobs[0].loadOffset, 4000);
  EXPECT_NE(jobs[0].name.find("situation 0 entry 1 (sample 320, \"Hallo!\")"), std::string::npos);
  EXPECT_EQ(jobs.back().fileName, "Say_test.ton");
  // The literal is split after the CP437 byte because the following "e" would otherwise be read as
  // another digit of the hex escape.
  EXPECT_EQ(jobs.back().text,
            "Hallo, ich hei\xE1"
            "e Pimu");
  EXPECT_EQ(jobs.back().loadOffset, 0);
}

TEST(PhraseList, NumbersThatCannotBeMadeAreRefused) {
  struct Case {
    int entry;
    int number;
    std::string text;
    std::string named;
  };
  // The entry is an index from 0 while messages count from 1, so index 4 is reported as entry 5.
  // In the first case index 2 takes the 321 of the line before it; only the differing text makes
  // that an error, since equal texts share one job.
  const Case cases[] = {
      {2, 321, "Anders", "shares its sample number"},  // same number as entry 2, other text
      {4, 999, "Zeile 3", "test sentence"},
      {4, -1, "Zeile 3", "situation 0 entry 5 (sample -1, \"Zeile 3\")"},
  };
  for (const Case& c : cases) {
    std::vector<PhraseLine> lines = ParsePhraseFile(Group("Hallo!", 320));
    lines[static_cast<std::size_t>(c.entry)].sampleNumber = c.number;
    lines[static_cast<std::size_t>(c.entry)].text = c.text;
    try {
      SampleJobs(lines);
      ADD_FAILURE() << "accepted sample number " << c.number;
    } catch (const PhraseFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace pimu::voice
