/*
 * Reads phrase tables and derives the list of samples to make. A table is a flat run of entries,
 * each a text line followed by three numbers, and five entries in a row form one situation, so
 * position alone decides where an entry belongs. The entries are then folded by sample number into
 * jobs, which carry the file path, a readable name for messages and the load offset. Malformed
 * tables and conflicting numbers end in a PhraseFileError.
 */
#include "tools/voice/phrase_list.h"

#include <fstream>
#include <iterator>
#include <map>

#include "pc/cp437.h"
#include "tools/voice/sample_file.h"

namespace pimu::voice {
namespace {

// A cursor over the file's text that only moves forward. It keeps a reference, so the text must
// outlive the reader.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }

  // The whole next line without its CR LF.
  std::string Line() {
    std::string line;
    while (!AtEnd() && text_[at_] != '\r' && text_[at_] != '\n') line += text_[at_++];
    EndOfLine();
    return line;
  }

  // A decimal field: blanks and line ends before it are skipped, it ends at a comma or line end.
  bool Number(int& value) {
    while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\r' || text_[at_] == '\n')) ++at_;
    if (AtEnd()) return false;
    std::string field;
    // The comma is consumed with its field, so successive calls walk along a line: "3,1,42" gives
    // 3, 1 and 42, the last ending at the line end.
    while (!AtEnd() && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n')
      field += text_[at_++];
    if (!AtEnd() && text_[at_] == ',')
      ++at_;
    else
      EndOfLine();
    try {
      std::size_t used = 0;
      // The field must be a number and nothing more, except blanks around it: "12 " passes, "12x"
      // stops after two of three characters and fails. An empty or overflowing field makes stoi
      // throw, which also returns false.
      value = std::stoi(field, &used);
      while (used < field.size() && field[used] == ' ') ++used;
      return used == field.size();
    } catch (const std::exception&) {
      return false;
    }
  }

 private:
  // CR LF, a lone CR and a lone LF each count as one line end, and at the end of the text nothing
  // happens.
  void EndOfLine() {
    if (!AtEnd() && text_[at_] == '\r') ++at_;
    if (!AtEnd() && text_[at_] == '\n') ++at_;
  }
  const std::string& text_;
  std::size_t at_ = 0;
};

std::string EntryName(const PhraseLine& line) {
  return "situation " + std::to_string(line.situation) + " entry " +
         std::to_string(line.alternative) + " (sample " + std::to_string(line.sampleNumber) +
         ", \"" + Cp437ToUtf8(line.text) + "\")";
}

}  // namespace

std::vector<PhraseLine> ParsePhraseFile(const std::string& contents) {
  std::vector<PhraseLine> lines;
  Reader reader(contents);
  // Situations count from 0 and entries from 1, so the sixth entry of the file is situation 1
  // entry 1. Anything left after a full group starts another one; even a trailing blank line is
  // then rejected for lacking its numbers.
  for (int group = 0; !reader.AtEnd(); ++group) {
    for (int alternative = 1; alternative <= 5; ++alternative) {
      PhraseLine line;
      line.situation = group;
      line.alternative = alternative;
      if (reader.AtEnd())
        throw PhraseFileError("situation " + std::to_string(group) + " entry " +
                              std::to_string(alternative) + ": the file ends before it");
      // The text is taken whole, commas and blanks included, and may be empty.
      line.text = reader.Line();
      if (!reader.Number(line.expression) || !reader.Number(line.waitMode) ||
          !reader.Number(line.sampleNumber))
        throw PhraseFileError("situation " + std::to_string(group) + " entry " +
                              std::to_string(alternative) + " (\"" + Cp437ToUtf8(line.text) +
                              "\") lacks its three numbers");
      lines.push_back(line);
    }
  }
  return lines;
}

std::vector<PhraseLine> ReadPhraseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PhraseFileError("cannot open " + path);
  return ParsePhraseFile(
      std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

std::string SampleFilePath(int sampleNumber) {
  if (sampleNumber == kTestSample) return "Say_test.ton";
  std::string digits = std::to_string(sampleNumber);
  // Pads to at least four digits: 7 becomes 0007, while 12345 stays as it is.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return "TON_4BR/SAY_" + digits + ".ton";
}

std::vector<SampleJob> SampleJobs(const std::vector<PhraseLine>& lines) {
  // The pointers refer to elements of lines, which stays unchanged during this call. The map also
  // puts the jobs in ascending order of number.
  std::map<int, const PhraseLine*> byNumber;
  for (const PhraseLine& line : lines) {
    if (line.sampleNumber < 0)
      throw PhraseFileError(EntryName(line) + ": a negative sample number names no file");
    if (line.sampleNumber == kTestSample)
      throw PhraseFileError(EntryName(line) + ": 999 is the number of the test sentence");
    const auto [it, added] = byNumber.emplace(line.sampleNumber, &line);
    // Lines may share a number if their texts are identical; the first then supplies the job's
    // name. With different texts, one file would have to speak both.
    if (!added && it->second->text != line.text)
      throw PhraseFileError(EntryName(line) + " shares its sample number with " +
                            EntryName(*it->second) + " but not its text");
  }
  std::vector<SampleJob> jobs;
  for (const auto& [number, line] : byNumber)
    jobs.push_back(
        {number, line->text, SampleFilePath(number), EntryName(*line), kNumberedLoadOffset});
  // The test sentence comes from no table, so its job is added even for empty input, after all
  // numbered ones and with its own load offset.
  jobs.push_back({kTestSample, kTestSentence, SampleFilePath(kTestSample),
                  "the test sentence (\"" + Cp437ToUtf8(kTestSentence) + "\")", kTestLoadOffset});
  return jobs;
}

}  // namespace pimu::voice
