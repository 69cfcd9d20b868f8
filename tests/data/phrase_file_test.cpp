// Pimu's lines in data/Pimu_4BR.TOK (the mouse) and data/Pimu_TIP.TOK (a touch screen), read the
// way the match reads them and checked against what the match does with them: the questions, the
// sample names and the speech bubble.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <sstream>

#include "tests/data/data_file.h"

namespace pimu {
namespace {

using testing::IsGameTextCharacter;
using testing::ReadDataFile;
using testing::SplitCrLfLines;

constexpr int kSituations = 24;
constexpr int kEntries = 5;

struct Entry {
  std::string text;
  int expression = 0;
  int waitMode = 0;
  int sampleNumber = 0;
};

struct Table {
  std::vector<std::array<Entry, kEntries>> groups;
  bool endedInsideGroup = false;
};

// The game's reading of a text file: a whole line, or a number that skips blanks and line ends
// before it and ends at a comma or a line end (taking that comma or line end along).
class TextReader {
 public:
  explicit TextReader(std::string_view data) : data_(data) {}

  bool AtEnd() const { return pos_ >= data_.size(); }

  std::optional<std::string> ReadLine() {
    if (AtEnd()) return std::nullopt;
    size_t start = pos_;
    while (!AtEnd() && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
    std::string line(data_.substr(start, pos_ - start));
    if (!AtEnd()) SkipLineEnd();
    return line;
  }

  std::optional<int> ReadNumber() {
    while (!AtEnd() && (data_[pos_] == ' ' || data_[pos_] == '\r' || data_[pos_] == '\n')) ++pos_;
    if (AtEnd()) return std::nullopt;
    size_t start = pos_;
    while (!AtEnd() && data_[pos_] != ',' && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
    std::string field(data_.substr(start, pos_ - start));
    if (!AtEnd()) {
      if (data_[pos_] == ',')
        ++pos_;
      else
        SkipLineEnd();
    }
    return std::atoi(field.c_str());
  }

 private:
  void SkipLineEnd() {
    if (data_[pos_++] == '\r' && !AtEnd() && data_[pos_] == '\n') ++pos_;
  }

  std::string_view data_;
  size_t pos_ = 0;
};

// Groups of five entries while the file is not at its end; the end is looked for only before a
// group, so a file that stops inside one is an error for the game.
Table ReadTable(std::string_view data) {
  Table table;
  TextReader reader(data);
  while (!reader.AtEnd()) {
    std::array<Entry, kEntries> group;
    for (Entry& entry : group) {
      std::optional<std::string> text = reader.ReadLine();
      std::optional<int> numbers[3];
      for (auto& n : numbers) n = text ? reader.ReadNumber() : std::nullopt;
      if (!numbers[2]) {
        table.endedInsideGroup = true;
        return table;
      }
      entry = {*text, *numbers[0], *numbers[1], *numbers[2]};
    }
    table.groups.push_back(group);
  }
  return table;
}

struct Wrap {
  int rows = 1;
  int widest = 0;
};

// The speech bubble's word wrap: the text with a blank before and after is counted character by
// character; at a blank that is not the last character, when the distance to the next blank
// plus the count passes 32, the row ends, the count starts again at 0 and that blank opens the
// next row.
Wrap WrapInBubble(std::string_view text) {
  std::string padded = " " + std::string(text) + " ";
  Wrap wrap;
  int count = 0;
  for (size_t i = 0; i < padded.size(); ++i) {
    ++count;
    if (padded[i] == ' ' && i + 1 < padded.size()) {
      int toNextBlank = static_cast<int>(padded.find(' ', i + 1) - i);
      if (toNextBlank + count > 32) {
        count = 0;
        ++wrap.rows;
      }
    }
    wrap.widest = std::max(wrap.widest, count);
  }
  return wrap;
}

bool IsQuestion(int situation, int entry) {
  return situation == 2 || situation == 13 || situation == 19 || (situation == 4 && entry == 5);
}

bool HasWord(std::string_view text, std::string_view word) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
    bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
    size_t after = at + word.size();
    bool endsWord =
        after == lower.size() || !std::isalpha(static_cast<unsigned char>(lower[after]));
    if (startsWord && endsWord) return true;
  }
  return false;
}

int WordCount(std::string_view text) {
  std::istringstream words{std::string(text)};
  int n = 0;
  for (std::string word; words >> word;) ++n;
  return n;
}

std::string Name(int situation, int entry) {
  return "entry " + std::to_string(situation) + "/" + std::to_string(entry);
}

TEST(BubbleWrap, BreaksBeforeTheWordWhoseBlankWouldPassColumn32) {
  struct Case {
    std::string text;
    int rows;
    int widest;
  };
  const std::string thirty(30, 'a');
  const Case cases[] = {
      {"Hallo!", 1, 8},
      // 30 letters: padded, the closing blank is character 32 and still fits.
      {thirty, 1, 32},
      // One letter more and the word moves to the next row behind its blank.
      {thirty + "a", 2, 32},
      {"Ab " + std::string(27, 'b'), 1, 32},
      {"Ab " + std::string(28, 'b'), 2, 29},
      // A word longer than the bubble is not broken and sticks out.
      {std::string(40, 'c'), 2, 41},
      {"Soll ich dir die Regeln erkl\x84ren? Links ist Ja, rechts ist Nein.", 3, 30},
  };
  for (const Case& c : cases) {
    Wrap wrap = WrapInBubble(c.text);
    EXPECT_EQ(wrap.rows, c.rows) << c.text;
    EXPECT_EQ(wrap.widest, c.widest) << c.text;
  }
}

TEST(PhraseReading, TakesTheTextLineWholeAndStopsInsideAGroupAsAnError) {
  std::string group;
  for (int k = 1; k <= kEntries; ++k)
    group += "Eins, zwei, drei\r\n5, 3,30" + std::to_string(k) + "\r\n";
  Table whole = ReadTable(group);
  ASSERT_FALSE(whole.endedInsideGroup);
  ASSERT_EQ(whole.groups.size(), 1u);
  EXPECT_EQ(whole.groups[0][0].text, "Eins, zwei, drei");
  EXPECT_EQ(whole.groups[0][4].waitMode, 3);
  EXPECT_EQ(whole.groups[0][4].sampleNumber, 305);

  Table cut = ReadTable(group + "Noch eine Zeile\r\n1,2\r\n");
  EXPECT_TRUE(cut.endedInsideGroup);
}

struct TableKind {
  const char* file;
  bool touch;
};

class PhraseFile : public ::testing::TestWithParam<TableKind> {
 protected:
  void SetUp() override {
    bytes_ = ReadDataFile(GetParam().file);
    ASSERT_FALSE(bytes_.empty()) << "data/" << GetParam().file << " is missing";
    table_ = ReadTable(bytes_);
    ASSERT_FALSE(table_.endedInsideGroup) << "the file ends inside a group";
    ASSERT_EQ(table_.groups.size(), size_t{kSituations});
    mouse_ = ReadTable(ReadDataFile("Pimu_4BR.TOK"));
    ASSERT_EQ(mouse_.groups.size(), size_t{kSituations});
  }

  const Entry& At(int situation, int entry) const { return table_.groups[situation][entry - 1]; }
  bool Touch() const { return GetParam().touch; }

  std::string bytes_;
  Table table_;
  Table mouse_;
};

INSTANTIATE_TEST_SUITE_P(Tables, PhraseFile,
                         ::testing::Values(TableKind{"Pimu_4BR.TOK", false},
                                           TableKind{"Pimu_TIP.TOK", true}),
                         [](const auto& info) { return info.param.touch ? "Touch" : "Mouse"; });

TEST_P(PhraseFile, IsTwoHundredFortyCrLfLinesOfTextAndNumbers) {
  EXPECT_TRUE(bytes_.ends_with("\r\n"));
  std::vector<std::string> lines = SplitCrLfLines(bytes_);
  ASSERT_EQ(lines.size(), size_t{2 * kSituations * kEntries});
  for (size_t n = 1; n <= lines.size(); ++n) {
    const std::string& line = lines[n - 1];
    for (unsigned char c : line)
      EXPECT_TRUE(IsGameTextCharacter(c)) << "line " << n << " holds byte " << int(c);
    if (n % 2 == 0) {
      // The numbers line as the reader saw it: "Expression,WaitMode,SampleNumber".
      const Entry& entry = table_.groups[(n / 2 - 1) / kEntries][(n / 2 - 1) % kEntries];
      EXPECT_EQ(line, std::to_string(entry.expression) + "," + std::to_string(entry.waitMode) +
                          "," + std::to_string(entry.sampleNumber))
          << "line " << n;
    }
  }
}

TEST_P(PhraseFile, QuestionsAndOnlyQuestionsWaitForAButton) {
  // What a question names as the answers: the buttons, or one finger and two ("Fingern" too).
  using Words = std::vector<std::vector<std::string_view>>;
  const Words answers = Touch() ? Words{{"finger", "fingern"}, {"ja"}, {"zwei"}, {"nein"}}
                                : Words{{"links"}, {"ja"}, {"rechts"}, {"nein"}};
  for (int s = 0; s < kSituations; ++s) {
    for (int k = 1; k <= kEntries; ++k) {
      const Entry& e = At(s, k);
      bool asks = e.text.find('?') != std::string::npos;
      if (IsQuestion(s, k)) {
        EXPECT_EQ(e.waitMode, 10) << Name(s, k);
        EXPECT_TRUE(asks) << Name(s, k);
        for (const std::vector<std::string_view>& forms : answers) {
          bool said = false;
          for (std::string_view word : forms) said = said || HasWord(e.text, word);
          EXPECT_TRUE(said) << Name(s, k) << " does not say '" << forms.front() << "'";
        }
      } else {
        EXPECT_GE(e.waitMode, 0) << Name(s, k);
        EXPECT_LE(e.waitMode, 9) << Name(s, k);
        // A child who answers a line that waits for nothing is scolded for the click.
        EXPECT_FALSE(asks) << Name(s, k) << " asks but does not wait";
      }
      EXPECT_GE(e.expression, 0) << Name(s, k);
      EXPECT_LE(e.expression, 5) << Name(s, k);
    }
  }
}

// The touch table shares the sample of every line it says as the mouse table does, and has one of
// its own, 200 above, for every other line; so no sample is ever played for another text.
TEST_P(PhraseFile, EveryEntryHasItsOwnSampleFromThreeHundredOne) {
  std::set<int> seen;
  for (int s = 0; s < kSituations; ++s)
    for (int k = 1; k <= kEntries; ++k) {
      const Entry& mouse = mouse_.groups[s][k - 1];
      const bool own = Touch() && At(s, k).text != mouse.text;
      EXPECT_EQ(At(s, k).sampleNumber, 301 + 5 * s + (k - 1) + (own ? 200 : 0)) << Name(s, k);
      EXPECT_TRUE(seen.insert(At(s, k).sampleNumber).second) << Name(s, k);
    }
  EXPECT_EQ(At(0, 1).sampleNumber, 301) << "the start-up looks for sample 301";
}

TEST(TouchPhraseFile, NeverSpeaksOfTheMouseAndAsksTheOpeningQuestionByTapping) {
  const Table table = ReadTable(ReadDataFile("Pimu_TIP.TOK"));
  ASSERT_EQ(table.groups.size(), size_t{kSituations});
  for (int s = 0; s < kSituations; ++s)
    for (int k = 1; k <= kEntries; ++k) {
      const std::string& text = table.groups[s][k - 1].text;
      for (std::string_view word : {"maus", "klick", "klicken", "taste", "links", "rechts"})
        EXPECT_FALSE(HasWord(text, word)) << Name(s, k) << ": " << text;
      if (s == 19) {
        EXPECT_NE(text.find("tipp"), std::string::npos) << Name(s, k) << ": " << text;
      }
    }
}

TEST_P(PhraseFile, EveryLineIsSpokenAndFitsTheBubble) {
  for (int s = 0; s < kSituations; ++s) {
    for (int k = 1; k <= kEntries; ++k) {
      const std::string& text = At(s, k).text;
      ASSERT_FALSE(text.empty()) << Name(s, k);
      EXPECT_NE(text.front(), '#') << Name(s, k) << " would be a silent line";
      EXPECT_EQ(text.find('"'), std::string::npos) << Name(s, k);
      EXPECT_NE(text.front(), ' ') << Name(s, k);
      EXPECT_NE(text.back(), ' ') << Name(s, k);
      EXPECT_EQ(text.find("  "), std::string::npos) << Name(s, k);
      EXPECT_LE(WordCount(text), 12) << Name(s, k) << " takes too long to say";
      Wrap wrap = WrapInBubble(text);
      EXPECT_LE(wrap.rows, 3) << Name(s, k) << ": " << text;
      EXPECT_LE(wrap.widest, 32) << Name(s, k) << ": " << text;
    }
  }
}

TEST_P(PhraseFile, TheBoardFullLineDoesNotClaimADraw) {
  // Entry 17/1 is also said when the very last disc made four in a row.
  for (std::string_view word : {"unentschieden", "keiner", "niemand"})
    EXPECT_FALSE(HasWord(At(17, 1).text, word)) << At(17, 1).text;
}

}  // namespace
}  // namespace pimu
