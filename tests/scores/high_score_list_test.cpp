// The pure rules of the list: rating, qualification, insertion, name editing.
#include "scores/high_score_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine.h"

namespace pimu {
namespace {

// A table from (name, performance) pairs for places 1-10; wins are left 0.
HighScoreTable TableOf(const std::vector<std::pair<std::string, int>>& places) {
  HighScoreTable table;
  // Pair 0 goes to place 1, as place[0] is not part of the list; no more than ten pairs may be
  // passed.
  for (std::size_t i = 0; i < places.size(); ++i) {
    table.place[i + 1].Name = places[i].first;
    table.place[i + 1].Performance = static_cast<i16>(places[i].second);
  }
  // Turns the remaining places into empty ones: after A with 1000 and B with 900, places 3 to 10
  // hold 800 down to 100.
  FillEmptyPlaces(table);
  return table;
}

std::vector<std::pair<std::string, int>> PlacesOf(const HighScoreTable& table) {
  std::vector<std::pair<std::string, int>> out;
  for (int i = 1; i <= kListPlaces; ++i) {
    out.emplace_back(table.place[i].Name, table.place[i].Performance);
  }
  return out;
}

const std::string kEmpty(kEmptyPlaceName);

TEST(HighScoreList, UntouchedListHasTenEmptyPlacesFrom1000Down) {
  HighScoreTable table = UntouchedTable();
  for (int i = 1; i <= kListPlaces; ++i) {
    EXPECT_EQ(table.place[i], (HighScoreEntry{kEmpty, 0, 0, static_cast<i16>((11 - i) * 100)}));
  }
  EXPECT_EQ(kEmptyPlaceName.size(), 20u);
}

TEST(HighScoreList, OnlyPlacesWithoutANameBecomeEmptyPlaces) {
  HighScoreTable table;
  // ANNA's 250 is below the 700 that place 4 receives: filling goes by the missing name alone and
  // neither sorts nor corrects a performance.
  table.place[3] = {"ANNA", 1, 4, 250};
  FillEmptyPlaces(table);
  EXPECT_EQ(table.place[3], (HighScoreEntry{"ANNA", 1, 4, 250}));
  EXPECT_EQ(table.place[4].Performance, 700);
  EXPECT_TRUE(table.place[11].Name.empty());  // the newcomer's place is not part of the list
}

// In the worked example (3 - 1) * 100 gives 200 game points; 500 s divided by the 4 games plus one
// gives 100 s a game; a tenth of that is the time loss of 10, and 200 - 10 = 190. elapsed is the
// length of the whole series in seconds.
struct RatingCase {
  const char* what;
  int monkey, child;
  double elapsed;
  int gamePoints, secondsPerGame, timeLoss, performance;
};

// 3 : 1 and 0 : 0 rate as zero throughout, time loss included, whereas 2 : 2 still pays for its
// time: 250 / 5 = 50 s, loss 5, performance -5. The two half-second cases go to their even
// neighbours, 12 and 18, and both lose 1 after rounding down.
TEST(HighScoreList, RateSeries) {
  const RatingCase cases[] = {
      {"the worked example", 1, 3, 500, 200, 100, 10, 190},
      {"more monkey wins earn nothing", 3, 1, 500, 0, 0, 0, 0},
      {"0 : 0", 0, 0, 500, 0, 0, 0, 0},
      {"a draw in wins costs only time", 2, 2, 250, 0, 50, 5, -5},
      {"12.5 s a game rounds to the even 12", 0, 1, 25, 100, 12, 1, 99},
      {"17.5 s a game rounds to the even 18", 0, 1, 35, 100, 18, 1, 99},
      {"time loss is rounded down", 0, 2, 177, 200, 59, 5, 195},
  };
  for (const RatingCase& c : cases) {
    const std::int32_t start = 40000;
    SeriesRating r =
        RateSeries(static_cast<i16>(c.monkey), static_cast<i16>(c.child), start + c.elapsed, start);
    EXPECT_EQ(r.GamePoints, c.gamePoints) << c.what;
    EXPECT_EQ(r.SecondsPerGame, c.secondsPerGame) << c.what;
    EXPECT_EQ(r.TimeLoss, c.timeLoss) << c.what;
    EXPECT_EQ(r.Performance, c.performance) << c.what;
  }
}

TEST(HighScoreList, ASeriesOverMidnightCountsTheTimeItTook) {
  // Begun at 23:55, ended 100 s after midnight: the clock has started again at 0.
  const std::int32_t start = 23 * 3600 + 55 * 60;
  const double end = 100;
  const double took = kClockSecondsPerDay - start + end;  // a little over 400 s
  // end lies below start, which marks midnight as passed. Two child wins give 200 points; about
  // 400 s divided by 3 is 133 s a game, so the loss is 13 and 187 remain.
  SeriesRating r = RateSeries(0, 2, end, start);
  EXPECT_EQ(r.GamePoints, 200);
  EXPECT_EQ(r.SecondsPerGame, RoundEven(took / 3));
  EXPECT_EQ(r.TimeLoss, 13);
  EXPECT_EQ(r.Performance, 187);
}

struct QualifyCase {
  const char* what;
  int monkey, child, performance, placeTen;
  bool qualifies;
};

// Two conditions hold together: no more monkey wins than child wins, and a performance strictly
// above place 10. 0 : 0 has no rule of its own, so it gets in when place 10 is negative, here -5.
TEST(HighScoreList, Qualification) {
  const QualifyCase cases[] = {
      {"better than place 10", 1, 3, 190, 100, true},
      {"equal to place 10", 1, 3, 100, 100, false},
      {"more monkey wins never", 2, 1, 900, 100, false},
      {"equal wins may", 2, 2, 101, 100, true},
      {"0 : 0 against an untouched list", 0, 0, 0, 100, false},
      {"0 : 0 against a negative place 10", 0, 0, 0, -5, true},
  };
  for (const QualifyCase& c : cases) {
    HighScoreTable table = UntouchedTable();
    table.place[10].Performance = static_cast<i16>(c.placeTen);
    EXPECT_EQ(QualifiesForList(table, static_cast<i16>(c.monkey), static_cast<i16>(c.child),
                               static_cast<i16>(c.performance)),
              c.qualifies)
        << c.what;
  }
}

struct InsertCase {
  const char* what;
  std::vector<std::pair<std::string, int>> before;
  std::pair<std::string, int> newcomer;
  std::vector<std::pair<std::string, int>> after;
};

TEST(HighScoreList, Insertion) {
  // Shorthand for the empty name; the "E" in the last case is a player's name and has nothing to
  // do with it.
  const std::string E = kEmpty;
  const std::vector<std::pair<std::string, int>> full = {
      {"P1", 1000}, {"P2", 900}, {"P3", 800}, {"P4", 700}, {"P5", 600},
      {"P6", 500},  {"P7", 400}, {"P8", 300}, {"P9", 200}, {"P10", 100}};
  // In the second case B slides into place 3 and replaces the empty 800, while places 4 to 10 stay
  // put. An equal performance puts the newcomer first, as N and P6 at 500 show. In the last case B
  // and C, both 700, come out as C, B: the order among older equals is not kept, and a stable sort
  // would fail here.
  const InsertCase cases[] = {
      {"550 takes the empty place 6 and nothing else moves",
       {},
       {"MAX", 550},
       {{E, 1000},
        {E, 900},
        {E, 800},
        {E, 700},
        {E, 600},
        {"MAX", 550},
        {E, 400},
        {E, 300},
        {E, 200},
        {E, 100}}},
      {"real entries move down and the first empty place below them leaves the list",
       {{"A", 1000}, {"B", 900}},
       {"N", 950},
       {{"A", 1000},
        {"N", 950},
        {"B", 900},
        {E, 700},
        {E, 600},
        {E, 500},
        {E, 400},
        {E, 300},
        {E, 200},
        {E, 100}}},
      {"a full list drops its last entry",
       full,
       {"N", 550},
       {{"P1", 1000},
        {"P2", 900},
        {"P3", 800},
        {"P4", 700},
        {"P5", 600},
        {"N", 550},
        {"P6", 500},
        {"P7", 400},
        {"P8", 300},
        {"P9", 200}}},
      {"a newcomer stands above an older entry with the same performance",
       full,
       {"N", 500},
       {{"P1", 1000},
        {"P2", 900},
        {"P3", 800},
        {"P4", 700},
        {"P5", 600},
        {"N", 500},
        {"P6", 500},
        {"P7", 400},
        {"P8", 300},
        {"P9", 200}}},
      {"two listed entries with equal performance change places when the sort passes them",
       {{"A", 900},
        {"B", 700},
        {"C", 700},
        {"D", 600},
        {"E", 500},
        {"F", 400},
        {"G", 300},
        {"H", 200},
        {"I", 100},
        {"J", 50}},
       {"N", 800},
       {{"A", 900},
        {"N", 800},
        {"C", 700},
        {"B", 700},
        {"D", 600},
        {"E", 500},
        {"F", 400},
        {"G", 300},
        {"H", 200},
        {"I", 100}}},
  };
  for (const InsertCase& c : cases) {
    HighScoreTable table = TableOf(c.before);
    // TableOf leaves all wins at 0, so the 1 and 3 found below prove that the wins moved along
    // with the name.
    InsertHighScore(table, {c.newcomer.first, 1, 3, static_cast<i16>(c.newcomer.second)});
    EXPECT_EQ(PlacesOf(table), c.after) << c.what;
    int place = FindPlace(table, c.newcomer.first, static_cast<i16>(c.newcomer.second));
    // FindPlace gives 0 for an entry it cannot find, and place[0] is no place of the list, so the
    // test stops here in that case.
    ASSERT_GT(place, 0) << c.what;
    EXPECT_EQ(table.place[place].MonkeyWins, 1) << c.what;
    EXPECT_EQ(table.place[place].ChildWins, 3) << c.what;
  }
}

TEST(HighScoreList, FindPlaceNeedsNameAndPerformance) {
  // Two entries share the name, so only the performance tells them apart; the two failing look-ups
  // each miss on one half of the pair.
  HighScoreTable table = TableOf({{"ANNA", 900}, {"ANNA", 800}});
  EXPECT_EQ(FindPlace(table, "ANNA", 800), 2);
  EXPECT_EQ(FindPlace(table, "ANNA", 700), 0);
  EXPECT_EQ(FindPlace(table, "OTTO", 900), 0);
}

// key holds what one key press delivers: empty for none, one character, or two starting with a
// zero for an arrow key.
struct EditCase {
  const char* what;
  std::string before;
  std::string key;
  std::string after;
  bool redraw, beep;
};

TEST(HighScoreList, NameEditing) {
  const std::string twenty(20, 'X');
  // std::string("\0H", 2) states its length because a plain literal would end at the zero. At 19
  // characters an extended key is refused although one character would still fit. A Backspace that
  // leaves the name empty both redraws and beeps, while refused keys beep without a redraw.
  const EditCase cases[] = {
      {"no key", "AB", "", "AB", false, false},
      {"small letters become capitals", "A", "b", "AB", true, false},
      {"umlauts stay as typed", "J", "\x81", "J\x81", true, false},
      {"a comma and a quote are kept", "A", ",", "A,", true, false},
      {"a quote as the first character", "", "\"", "\"", true, false},
      {"Backspace takes the last character", "ABC", "\b", "AB", true, false},
      {"Backspace on one character empties and beeps", "A", "\b", "", true, true},
      {"Backspace on nothing beeps", "", "\b", "", true, true},
      {"the 20th character is taken", twenty.substr(1), "x", twenty, true, false},
      {"the 21st character is refused", twenty, "Y", twenty, false, true},
      {"an arrow key is refused", "AB", std::string("\0H", 2), "AB", false, true},
      {"an extended key at 19 characters is refused", twenty.substr(1), std::string("\0K", 2),
       twenty.substr(1), false, true},
      {"Ctrl-Z is refused", "AB", "\x1A", "AB", false, true},
      {"Tab is refused", "AB", "\t", "AB", false, true},
      {"a line end is refused", "AB", "\n", "AB", false, true},
      {"character 31 is refused", "AB", "\x1F", "AB", false, true},
      {"Delete (127) is refused", "AB", "\x7F", "AB", false, true},
      {"a blank is taken", "AB", " ", "AB ", true, false},
      {"a line character (196) is taken", "AB", "\xC4", "AB\xC4", true, false},
  };
  for (const EditCase& c : cases) {
    std::string name = c.before;
    NameEdit edit = ApplyNameKey(name, c.key);
    EXPECT_EQ(name, c.after) << c.what;
    EXPECT_EQ(edit.redraw, c.redraw) << c.what;
    EXPECT_EQ(edit.beep, c.beep) << c.what;
  }
}

}  // namespace
}  // namespace pimu
