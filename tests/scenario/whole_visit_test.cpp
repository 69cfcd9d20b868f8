// A child's whole visit: greeting, rules with the demonstration, two games, good-bye and the
// high-score list with the child's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "hosts/audio_render.h"
#include "hosts/wav_writer.h"
#include "tests/scenario/scenario_fixture.h"

namespace pimu::testing {
namespace {

using Fields = std::vector<long>;

// A seed with which the thoughtful child wins both games, so that the series makes the list.
constexpr std::uint64_t kWinningSeed = 2;

// The entries from the first one of the event on (or none).
std::vector<TraceEntry> From(const std::vector<TraceEntry>& all, std::string_view event,
                             long field = -1) {
  auto it = std::find_if(all.begin(), all.end(), [&](const TraceEntry& e) {
    return e.event == event && (field < 0 || e.fields.at(0) == field);
  });
  return {it, all.end()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

TEST_F(ScenarioTest, WholeVisitFromGreetingToHighScoreList) {
  ChildPlan plan;
  plan.replies = Replies({{19, {"J"}}, {2, {"J"}}, {4, {"J"}}, {13, {"J", "N"}}});
  plan.column = ThoughtfulColumn;
  plan.name = "Lena";
  // With the music on, as at home: the tune stops at its stop point before the greeting.
  ASSERT_EQ(Visit(plan, kWinningSeed, 3600, "").reason, EndReason::Series);

  const std::vector<long> said = Situations();
  ASSERT_GE(said.size(), 6u);
  EXPECT_EQ(Fields(said.begin(), said.begin() + 6), (Fields{18, 19, 0, 1, 2, 0}));

  // The explanation: every line of situations 3 and 4 in order, the demonstration discs
  // before them, and the rising diagonal found by the last demonstration step.
  std::vector<TraceEntry> all =
      Entries({"speak", "answer", "drop", "win", "game", "score", "clear", "write", "end"});
  std::vector<std::pair<long, long>> rules;
  std::vector<Fields> demoDrops;
  std::vector<Fields> demoWins;
  for (const TraceEntry& e : all) {
    if (e.event == "game") break;
    if (e.event == "speak" && (e.fields[0] == 3 || e.fields[0] == 4)) {
      rules.emplace_back(e.fields[0], e.fields[1]);
    }
    if (e.event == "drop") demoDrops.push_back(e.fields);
    if (e.event == "win") demoWins.push_back(e.fields);
  }
  std::vector<std::pair<long, long>> inOrder;
  for (long s : {3, 4}) {
    for (long a = 1; a <= 5; ++a) inOrder.emplace_back(s, a);
  }
  EXPECT_EQ(rules, inOrder);
  EXPECT_EQ(demoDrops, (std::vector<Fields>{{4, 6, 1},
                                            {4, 5, 2},
                                            {2, 6, 1},
                                            {5, 6, 1},
                                            {3, 6, 1},
                                            {5, 5, 1},
                                            {5, 4, 1},
                                            {5, 3, 1},
                                            {4, 4, 1},
                                            {3, 5, 1}}));
  EXPECT_EQ(demoWins,
            (std::vector<Fields>{{PlayerMonkey, static_cast<long>(LineCode::RisingDiagonal)}}));

  // The first game: the child begins and wins; the panel shows it.
  std::vector<TraceEntry> game1 = From(all, "game", 1);
  ASSERT_FALSE(game1.empty());
  std::vector<TraceEntry> game2 = From(all, "game", 2);
  ASSERT_FALSE(game2.empty());
  game1.resize(game1.size() - game2.size());
  auto firstDrop = [](const std::vector<TraceEntry>& entries) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [](const TraceEntry& e) { return e.event == "drop"; });
    return it == entries.end() ? -1L : it->fields.at(2);
  };
  EXPECT_EQ(firstDrop(game1), PlayerChild);
  std::vector<TraceEntry> win1 = From(game1, "win");
  ASSERT_FALSE(win1.empty());
  EXPECT_EQ(win1[0].fields[0], PlayerChild);
  std::vector<TraceEntry> score1 = From(game1, "score");
  ASSERT_FALSE(score1.empty());
  EXPECT_EQ(score1[0].fields, (Fields{0, 1}));

  // The second game is the monkey's to begin; then "no" and the good-bye.
  EXPECT_EQ(firstDrop(game2), PlayerMonkey);
  std::vector<std::string> playAgain;
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i].event == "speak" && all[i].fields[0] == 13) playAgain.push_back(all[i + 1].text);
  }
  EXPECT_EQ(playAgain, (std::vector<std::string>{"J", "N"}));
  EXPECT_EQ(said.back(), 14);

  // The series as the panel showed it last is what the list keeps, with the child's name.
  Fields finalScore;
  long monkeyWins = 0, childWins = 0;
  for (const TraceEntry& e : all) {
    if (e.event == "speak" && e.fields[0] == 14) break;
    if (e.event == "score") finalScore = e.fields;
    if (e.event == "win") ++(e.fields[0] == PlayerMonkey ? monkeyWins : childWins);
  }
  monkeyWins -= 1;  // the demonstration's four is no game
  EXPECT_EQ(finalScore, (Fields{monkeyWins, childWins}));
  EXPECT_EQ(Events("write"), (std::vector<std::string>{"write 4_brimol.lst"}));
  EXPECT_GT(run->game.SeriesStart, 8 * 3600);

  std::vector<std::string> list = Lines(folder.Read("4_brimol.lst"));
  ASSERT_EQ(list.size(), 40u);
  auto place = std::find(list.begin(), list.end(), "LENA");
  ASSERT_NE(place, list.end());
  ASSERT_LT(place + 2, list.end());
  EXPECT_EQ(*(place + 1), Screen::DisplayForm(monkeyWins));
  EXPECT_EQ(*(place + 2), Screen::DisplayForm(childWins));
}

}  // namespace
}  // namespace pimu::testing

namespace pimu::testing {
namespace {

// What a whole visit sounds like: every spoken line through the speaker from its sample, and the
// rendered sound never clipping. PIMU_AUDIO_OUT names a WAV file to listen to.
TEST_F(ScenarioTest, WholeVisitSpeaksEveryLineFromItsSample) {
  ChildPlan plan;
  plan.replies = Replies({{19, {"J"}}, {2, {"J"}}, {4, {"J"}}, {13, {"J", "N"}}});
  plan.column = ThoughtfulColumn;
  plan.name = "Ole";
  ASSERT_EQ(Visit(plan, kWinningSeed, 3600, "").reason, EndReason::Series);

  const std::vector<BitStreamEvent> streams = FeedOf(run->machine).sound().Timeline().Streams();
  int spoken = 0;
  for (const TraceEntry& e : Entries({"say"})) {
    if (e.text.empty() || e.text[0] == '#') continue;
    ++spoken;
    const VirtualTime said = Seconds(e.seconds);
    bool heard = std::any_of(streams.begin(), streams.end(), [&](const BitStreamEvent& s) {
      return s.start >= said && s.start < said + Seconds(1.0);
    });
    EXPECT_TRUE(heard) << "no speech after " << e.seconds << " s: " << e.text;
  }
  EXPECT_GT(spoken, 10);

  std::vector<float> sound = RenderAll(FeedOf(run->machine).sound().Timeline(), run->machine.Now());
  float peak = 0;
  for (float v : sound) peak = std::max(peak, std::abs(v));
  EXPECT_LT(peak, 0.95f);
  if (const char* out = std::getenv("PIMU_AUDIO_OUT")) WriteWav(out, sound, AudioRenderer::kRate);
}

}  // namespace
}  // namespace pimu::testing
