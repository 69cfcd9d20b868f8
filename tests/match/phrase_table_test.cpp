#include "match/phrase_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::HeadlessGame;
using testing::TraceEvents;

// A phrase file of n complete groups; entry (s, a) says "S<s> A<a>, mit Komma".
std::string PhraseFile(int groups, int waitMode = 0) {
  std::string text;
  for (int s = 0; s < groups; ++s) {
    for (int a = 1; a <= 5; ++a) {
      text += "S" + std::to_string(s) + " A" + std::to_string(a) + ", mit Komma\r\n";
      text += "5," + std::to_string(waitMode) + "," + std::to_string(301 + 5 * s + a - 1) + "\r\n";
    }
  }
  return text;
}

// The first seed under which the draws of a twin machine (seeded alike, it draws the same
// numbers as the test's own) please `wanted`.
double SeedWhere(Machine& twin, const std::function<bool(Machine&)>& wanted) {
  for (double seed = 1;; ++seed) {
    twin.SeedRandom(seed);
    if (wanted(twin)) return seed;
  }
}

// The alternatives that n draws of SpeakSituation would name.
std::vector<int> Alternatives(Machine& m, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(RoundEven(m.NextRandom() * 4 + 1));
  return out;
}

class PhraseTableTest : public ::testing::Test {
 protected:
  PhraseTableTest() {
    h.machine.MouseReset();
    h.machine.SetScreenMode(12);
    h.game.FigureX = 200;
    h.game.FigureY = 120;
    h.game.FaceColour = 15;
    h.game.TextOnlySpeech = 1;
    h.game.DelayCount = h.game.SavedDelayCount = 0;  // no pauses: the tests look at choices
  }
  HeadlessGame h;
  HeadlessGame twin;
  PhraseTable table;
};

TEST_F(PhraseTableTest, ReadsTextLinesWholeAndTheirThreeNumbers) {
  h.folder.Write("Pimu_4BR.TOK", PhraseFile(24));
  LoadPhraseTable(h.game, table);
  EXPECT_EQ(table.at(0, 1).Text, "S0 A1, mit Komma");
  EXPECT_EQ(table.at(23, 5).Text, "S23 A5, mit Komma");
  EXPECT_EQ(table.at(7, 3).Expression, 5);
  EXPECT_EQ(table.at(7, 3).SampleNumber, 301 + 35 + 2);
}

// Every situation needs its group; a table that ends early in any way names the file.
TEST_F(PhraseTableTest, ATableWithoutAllItsGroupsEndsTheProgramNamingIt) {
  struct Case {
    const char* what;
    std::string contents;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut after the third group", PhraseFile(3)},
      {"cut after 23 groups, with a blank line", PhraseFile(23) + "\r\n"},
      {"cut inside a group", PhraseFile(2) + "S2 A1\r\n5,0,311\r\nS2 A2\r\n"},
      {"begun with Ctrl-Z", "\x1A" + PhraseFile(24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.folder.Write("Pimu_4BR.TOK", c.contents);
    ProgramEnd end = h.Run([this](Game& g) { LoadPhraseTable(g, table); });
    EXPECT_EQ(end.reason, EndReason::Error);
    EXPECT_EQ(end.message, "Eingabe nach Dateiende: Pimu_4BR.TOK");
  }
}

TEST_F(PhraseTableTest, GroupsAfterTheTwentyFourthAreLeftUnread) {
  h.folder.Write("Pimu_4BR.TOK", PhraseFile(25) + "not a group\r\n");
  LoadPhraseTable(h.game, table);
  EXPECT_EQ(table.at(23, 5).Text, "S23 A5, mit Komma");
}

TEST_F(PhraseTableTest, EachLineOfTheFirstSituationsIsSaidOnceThenOnlyAfterAHundredRefusals) {
  h.folder.Write("Pimu_4BR.TOK", PhraseFile(24));
  LoadPhraseTable(h.game, table);
  ResetUsageCounts(table);
  std::set<std::string> said;
  for (int i = 0; i < 5; ++i) SpeakSituation(h.game, table, 3);
  for (const std::string& line : TraceEvents(h.machine.TraceLines(), "speak")) said.insert(line);
  EXPECT_EQ(said.size(), 5u);
  for (int a = 1; a <= 5; ++a) EXPECT_EQ(table.UsageCount[3][a], 2);

  // Every line is now blocked: the sixth call refuses a hundred draws and takes the 101st. The
  // seed is one under which the 100th, 101st and 102nd draws name three different lines, so
  // taking one draw too few or too many shows.
  const double seed = SeedWhere(twin.machine, [](Machine& m) {
    std::vector<int> draws = Alternatives(m, 102);
    return draws[99] != draws[100] && draws[100] != draws[101] && draws[99] != draws[101];
  });
  h.machine.SeedRandom(seed);
  SpeakSituation(h.game, table, 3);
  twin.machine.SeedRandom(seed);
  const int taken = Alternatives(twin.machine, 101).back();
  for (int a = 1; a <= 5; ++a) EXPECT_EQ(table.UsageCount[3][a], a == taken ? 3 : 2) << a;
  EXPECT_EQ(
      TraceEvents(h.machine.TraceLines(), "speak").back(),
      "speak 3 " + std::to_string(taken) + " \"S3 A" + std::to_string(taken) + ", mit Komma\"");
}

TEST_F(PhraseTableTest, OtherSituationsSayEachLineTwice) {
  h.folder.Write("Pimu_4BR.TOK", PhraseFile(24));
  LoadPhraseTable(h.game, table);
  ResetUsageCounts(table);
  for (int i = 0; i < 10; ++i) SpeakSituation(h.game, table, 12);
  for (int a = 1; a <= 5; ++a) EXPECT_EQ(table.UsageCount[12][a], 2) << a;
}

TEST_F(PhraseTableTest, MutedInterjectionsReplaceTheTextButAQuestionIsStillWrittenWhole) {
  h.folder.Write("Pimu_4BR.TOK", PhraseFile(24, 10));
  LoadPhraseTable(h.game, table);
  ResetUsageCounts(table);
  h.game.SpeechMuted = true;
  int interjections = 0;
  for (int i = 0; i < 30; ++i) {
    h.game.InterjectionRequest = 1;
    SpeakEntry(h.game, table, 8, 1);
    EXPECT_EQ(h.game.InterjectionRequest, 0);
  }
  for (const std::string& line : TraceEvents(h.machine.TraceLines(), "speak")) {
    if (line == "speak 8 1 \"...???\"") ++interjections;
  }
  EXPECT_GE(interjections, 24);  // 29 in 30 on average
  // The question is written once more in the bubble's quiet colour after the interjection.
  EXPECT_NE(h.machine.screen().RowText(8).find("S8 A1, MIT KOMMA"), std::string::npos);
  EXPECT_FALSE(FeedOf(h.machine).MousePointerVisible());  // hidden again once the answer is in
}

struct InterjectionCase {
  int situation;
  bool drawIsZero;  // the one draw in 30 that lets the whole line through
  std::string heard;
};

TEST_F(PhraseTableTest, AMutedInterjectionDependsOnOneDrawAndOnTheSituation) {
  h.folder.Write("Pimu_4BR.TOK", PhraseFile(24));
  LoadPhraseTable(h.game, table);
  h.game.SpeechMuted = true;
  const InterjectionCase cases[] = {
      {8, false, "...???"},
      {11, false, "!"},
      {12, false, "!"},
      {8, true, "S8 A2, mit Komma"},
      {11, true, "S11 A2, mit Komma"},
  };
  for (const InterjectionCase& c : cases) {
    const double seed = SeedWhere(twin.machine, [&](Machine& m) {
      return (RoundEven(m.NextRandom() * 15) == 0) == c.drawIsZero;
    });
    h.machine.SeedRandom(seed);
    h.game.InterjectionRequest = 1;
    SpeakEntry(h.game, table, c.situation, 2);
    EXPECT_EQ(TraceEvents(h.machine.TraceLines(), "speak").back(),
              "speak " + std::to_string(c.situation) + " 2 \"" + c.heard + "\"")
        << c.situation << (c.drawIsZero ? " whole line" : " interjection");
    EXPECT_EQ(h.game.InterjectionRequest, 0);
  }
}

}  // namespace
}  // namespace pimu
