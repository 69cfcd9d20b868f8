// The generator end to end with espeak-ng: the same table gives the same files, a line too long
// for the buffer is refused by name, and what it writes passes the manifest check.
#include "tools/voice/generator.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tools/voice/espeak.h"
#include "tools/voice/manifest.h"

namespace pimu::voice {
namespace {

namespace fs = std::filesystem;

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!EspeakAvailable()) GTEST_SKIP() << "espeak-ng is not installed";
  }

  // A table of one situation in the file's own form (CP437, CR LF).
  std::string Table(const std::string& secondLine) {
    const std::string path = work / "Pimu_4BR.TOK";
    std::ofstream(path, std::ios::binary)
        << "Hallo!\r\n0,1,301\r\n"
        << secondLine << "\r\n5,2,302\r\n"
        << "Sch\x94n.\r\n0,1,303\r\nGut gemacht!\r\n1,1,304\r\nJetzt du.\r\n2,3,305\r\n";
    return path;
  }

  int Generate(const std::string& table, const std::string& gameDir) {
    std::ostringstream log;
    return GenerateSamples({{table}, gameDir, work / "espeak"}, VoiceSettings{}, log);
  }

  pimu::testing::TempFolder work;
};

TEST_F(Generator, TheSameTableGivesTheSameFiles) {
  const std::string table = Table("Was machst du denn da?");
  EXPECT_EQ(Generate(table, work / "first"), 6);
  EXPECT_EQ(Generate(table, work / "second"), 6);
  std::size_t compared = 0;
  for (const auto& item : fs::recursive_directory_iterator(work / "first")) {
    if (!item.is_regular_file()) continue;
    const fs::path twin = work / "second" / fs::relative(item.path(), work / "first");
    EXPECT_EQ(ReadWholeFile(item.path().string()), ReadWholeFile(twin.string())) << twin;
    ++compared;
  }
  EXPECT_EQ(compared, 7u);  // six samples and the manifest
  const std::vector<std::string> problems =
      CheckSamples(work / "first", SampleJobs(ReadPhraseFile(table)), VoiceSettings{});
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Generator, EachFileIsSpeechBetweenRestsWithAPageCountForItsLength) {
  const std::string table = Table("Was machst du denn da?");
  Generate(table, work / "game");
  for (const SampleJob& job : SampleJobs(ReadPhraseFile(table))) {
    SCOPED_TRACE(job.fileName);
    const std::string bytes = ReadWholeFile((work.path() / "game" / job.fileName).string());
    const std::vector<std::uint8_t> data =
        SampleData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), job.loadOffset);
    const int chunks = (data[0] + 7) / 8;
    EXPECT_EQ(job.loadOffset + static_cast<int>(data.size()), chunks * kChunkBytes);
    // The last bytes are the rest the line falls back to; the speech itself is not silent.
    EXPECT_EQ(data.back(), 0);
    std::size_t ones = 0;
    for (std::uint8_t b : data) ones += static_cast<std::size_t>(std::popcount(b));
    EXPECT_GT(ones, data.size());  // far more than the page count's few bits
  }
}

TEST_F(Generator, ALineTooLongIsRefusedWithItsEntryNamed) {
  std::string longLine;
  for (int i = 0; i < 4; ++i) longLine += "Jetzt erz\x84hle ich dir eine ganz lange Geschichte. ";
  const std::string table = Table(longLine);
  try {
    Generate(table, work / "game");
    FAIL() << "the long line was taken";
  } catch (const SampleTooLong& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("situation 0 entry 2 (sample 302, \"Jetzt erz\xC3\xA4hle ich"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("301"), std::string::npos) << "only the long line is named";
  }
  EXPECT_FALSE(fs::exists(work.path() / "game" / "TON_4BR")) << "nothing is written";
}

}  // namespace
}  // namespace pimu::voice
