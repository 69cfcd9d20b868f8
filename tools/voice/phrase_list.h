#pragma once
// The phrase table file read the way the game reads it (groups of five entries, each a text line
// and three numbers), and the list of samples it asks for.
#include <stdexcept>
#include <string>
#include <vector>

namespace pimu::voice {

struct PhraseLine {
  int situation = 0;
  int alternative = 0;
  std::string text;  // CP437
  int expression = 0;
  int waitMode = 0;
  int sampleNumber = 0;
};

struct PhraseFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The test sentence of the speed set-up screen and its sample number.
inline constexpr char kTestSentence[] =
    "Hallo, ich hei\xE1"
    "e Pimu";
inline constexpr int kTestSample = 999;

std::vector<PhraseLine> ParsePhraseFile(const std::string& contents);
std::vector<PhraseLine> ReadPhraseFile(const std::string& path);

// One sample file to make.
struct SampleJob {
  int sampleNumber = 0;
  std::string text;      // CP437
  std::string fileName;  // relative to the game folder, with '/'
  std::string name;      // the line as error messages name it
  int loadOffset = 0;
};

// "TON_4BR/SAY_0301.ton" for 301, "Say_test.ton" for the test sample.
std::string SampleFilePath(int sampleNumber);
// Every numbered sample of the table in number order, then the test sentence. Entries sharing a
// number must share the text; 999 belongs to the test sentence. Throws PhraseFileError.
std::vector<SampleJob> SampleJobs(const std::vector<PhraseLine>& lines);

}  // namespace pimu::voice
