// The intro and the title loop as the whole program runs them, and the screen wipe.
#include "app/title_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hosts/png/png_image.h"
#include "tests/support/headless_game.h"

namespace pimu {
namespace {

using testing::HeadlessGame;
using testing::RunProgramHeadless;
using testing::TempFolder;
using testing::TraceEvents;

// The seconds of a trace line ("12.345 page list").
double TimeOf(const std::string& line) {
  return std::stod(line.substr(0, line.find(' ')));
}

struct Page {
  std::string name;
  double at;
};

std::vector<Page> Pages(const std::vector<std::string>& trace) {
  std::vector<Page> pages;
  for (const std::string& line : trace) {
    std::size_t blank = line.find(' ');
    if (line.compare(blank + 1, 5, "page ") == 0)
      pages.push_back({line.substr(blank + 6), TimeOf(line)});
  }
  return pages;
}

std::optional<double> EndTime(const std::vector<std::string>& trace) {
  for (const std::string& line : trace) {
    if (line.find(" end ") != std::string::npos) return TimeOf(line);
  }
  return std::nullopt;
}

RunOptions Options(double until, const std::string& script = "") {
  RunOptions o;
  o.until = until;
  o.script = ParseScript(script);
  return o;
}

class TitleLoopRun : public ::testing::Test {
 protected:
  TitleLoopRun() { folder.CopyGameData(); }
  TempFolder folder;
};

TEST_F(TitleLoopRun, WithoutAKeyThePagesCycle) {
  // Screenshots in the middle of each page.
  RunOptions o = Options(45);
  for (auto [at, name] : {std::pair{6.0, "title"}, {13.0, "list"}, {20.0, "information"}}) {
    o.shots.push_back({at, folder.path() / (std::string(name) + ".png")});
  }
  auto run = RunProgramHeadless(folder.path(), o);
  EXPECT_EQ(run.end.reason, EndReason::Until);

  std::vector<Page> pages = Pages(run.trace);
  ASSERT_GE(pages.size(), 5u);
  const char* order[] = {"title", "list", "information", "title", "list"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pages[i].name, order[i]) << i;
  // Each page is traced as it begins (the title once drawn). Title 7 s, then a wipe of about a
  // second; the list is drawn and stays a little more than 5 s; the information page is drawn,
  // stays 10 s, and the wipe and the title picture follow.
  EXPECT_NEAR(pages[1].at - pages[0].at, 7 + 1.0, 0.4);
  EXPECT_NEAR(pages[2].at - pages[1].at, 5 + 0.5, 0.4);
  EXPECT_NEAR(pages[3].at - pages[2].at, 10 + 2.3, 0.4);
  EXPECT_NEAR(pages[4].at - pages[3].at, pages[1].at - pages[0].at, 0.3);
  EXPECT_FALSE(folder.Exists("4_brimol.lst"));

  // What each screenshot shows: the red band, the list's frame, the information text.
  PngPicture title = ReadPng(folder.path() / "title.png");
  PngPicture list = ReadPng(folder.path() / "list.png");
  PngPicture info = ReadPng(folder.path() / "information.png");
  auto at = [](const PngPicture& p, int x, int y) { return p.rgb[y * p.width + x]; };
  const std::uint32_t red = 0xAA0000, magenta = 0xFF55FF, black = 0, yellow = 0xFFFF55;
  EXPECT_EQ(at(title, 600, 100), red);
  EXPECT_EQ(at(list, 600, 100), black);
  EXPECT_EQ(at(list, 7, 100), magenta);
  EXPECT_EQ(at(info, 7, 100), black);
  EXPECT_EQ(at(info, 340, 242), yellow);  // the board, drawn afresh
  // "Mein Freund Zolpe" at row 22 stands in white, not in the wins panel's light cyan.
  int white = 0, cyan = 0;
  for (int y = 336; y < 352; ++y) {
    for (int x = 8; x < 8 + 17 * 8; ++x) {
      white += at(info, x, y) == 0xFFFFFF;
      cyan += at(info, x, y) == 0x55FFFF;
    }
  }
  EXPECT_GT(white, 50);
  EXPECT_EQ(cyan, 0);
}

TEST_F(TitleLoopRun, AKeyOnTheTitlePageOnlyShortensIt) {
  auto run = RunProgramHeadless(folder.path(), Options(20, "at 4 key A"));
  std::vector<Page> pages = Pages(run.trace);
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages[1].name, "list");
  // Twenty short pauses and the wipe after the key.
  EXPECT_NEAR(pages[1].at, 4 + 0.4 + 1.0, 0.5);
  EXPECT_EQ(pages[2].name, "information");
}

TEST_F(TitleLoopRun, AKeyOnTheInformationPageStartsTheGame) {
  testing::WholeRun run(folder.path(), Options(45, "at 20 key SPACE"));
  run.Go();
  std::vector<Page> pages = Pages(run.Trace());
  ASSERT_EQ(pages.size(), 3u);  // without the key the title would have come back at about 31 s
  EXPECT_EQ(pages[2].name, "information");
  EXPECT_LT(pages[2].at, 20);
  // The game start gives the intro's texts back.
  EXPECT_EQ(run.game.IntroTexts.size(), 3u);
}

TEST_F(TitleLoopRun, EscOnTheTitlePageEndsThroughTheHighScoreScreen) {
  auto run = RunProgramHeadless(folder.path(), Options(60, "at 5 key ESC"));
  EXPECT_EQ(run.end.reason, EndReason::Escape);
  EXPECT_EQ(TraceEvents(run.trace, "end"), std::vector<std::string>{"end escape"});
  // Not at once: a wipe, the list with its blinking prompt for five seconds, a wipe, text mode.
  std::optional<double> end = EndTime(run.trace);
  ASSERT_TRUE(end);
  EXPECT_GT(*end, 5 + 5 + 2 * 0.9);
  EXPECT_LT(*end, 5 + 5 + 4);
  EXPECT_EQ(TraceEvents(run.trace, "mode").back(), "mode 0");
  EXPECT_EQ(Pages(run.trace).size(), 1u);  // the title only: the list page of the loop never came
  EXPECT_FALSE(folder.Exists("4_brimol.lst"));
}

TEST_F(TitleLoopRun, OverMidnightTheTitlePageWaitsForAKey) {
  RunOptions o = Options(40);
  o.startTimeOfDay = 24 * 3600 - 4;
  auto run = RunProgramHeadless(folder.path(), o);
  std::vector<Page> pages = Pages(run.trace);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].name, "title");
}

}  // namespace
}  // namespace pimu
