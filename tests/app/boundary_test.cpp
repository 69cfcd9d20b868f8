// The game folders reach the machine only through pc/machine.h: no file, clock, random,
// exit or SDL calls of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine_feed.h"

namespace {

// The folders of the game itself.
constexpr const char* kGameFolders[] = {"app",    "game_record", "match",   "music", "opponent",
                                        "speech", "input",       "drawing", "scores"};

// The game draws on the screen, but switches modes and blanks the display only through the
// machine, which charges and traces them; keys and the hand on the mouse come in only through
// the machine's feed, which the backends are given.
template <class S>
concept SwitchesModes = requires(S& s) {
  s.SetScreenMode(0);
  s.SetDisplayEnabled(true);
};
template <class M>
concept TakesInput = requires(M& m) {
  m.PushKey(std::string());
  m.MoveMouseTo(0, 0);
  m.SetMouseButtons(0);
};
static_assert(!SwitchesModes<pimu::Screen>);
static_assert(SwitchesModes<pimu::ScreenDevice>);
static_assert(SwitchesModes<pimu::Machine>);
static_assert(!TakesInput<pimu::Machine>);
static_assert(TakesInput<pimu::MachineFeed>);

// Headers that belong to the platform.
constexpr std::string_view kHeaders[] = {"SDL",     "emscripten", "unistd",  "windows", "sys/",
                                         "fstream", "ctime",      "time.h",  "chrono",  "thread",
                                         "random",  "filesystem", "iostream"};
// Calls that belong to the platform (matched as whole names followed by "(").
constexpr std::string_view kCalls[] = {"fopen",  "freopen", "exit",  "_Exit", "abort",
                                       "rand",   "srand",   "time",  "clock", "sleep",
                                       "usleep", "getenv",  "system"};
// Library names that belong to the platform.
constexpr std::string_view kNames[] = {"std::chrono",   "std::this_thread", "std::random_device",
                                       "std::mt19937",  "std::cout",        "std::cerr",
                                       "std::ifstream", "std::ofstream",    "std::filesystem"};

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool CallsName(std::string_view code, std::string_view name) {
  for (std::size_t at = code.find(name); at != std::string_view::npos;
       at = code.find(name, at + 1)) {
    if (at > 0 && (IsNameChar(code[at - 1]) || code[at - 1] == '.' || code[at - 1] == '>' ||
                   code[at - 1] == ':')) {
      continue;  // part of a longer name, or a member
    }
    std::size_t after = at + name.size();
    while (after < code.size() && code[after] == ' ') ++after;
    if (after < code.size() && code[after] == '(') return true;
  }
  return false;
}

bool Forbidden(std::string_view code) {
  std::size_t include = code.find("#include");
  if (include != std::string_view::npos) {
    std::string_view header = code.substr(include + 8);
    std::size_t open = header.find_first_of("<\"");
    if (open != std::string_view::npos) {
      header = header.substr(open + 1);
      for (std::string_view h : kHeaders) {
        if (header.substr(0, h.size()) == h) return true;
      }
    }
  }
  for (std::string_view c : kCalls) {
    if (CallsName(code, c)) return true;
  }
  for (std::string_view n : kNames) {
    if (code.find(n) != std::string_view::npos) return true;
  }
  return false;
}

TEST(BoundaryTest, TheCheckSeesWhatItLooksFor) {
  EXPECT_TRUE(Forbidden("#include <SDL2/SDL.h>"));
  EXPECT_TRUE(Forbidden("#include <emscripten.h>"));
  EXPECT_TRUE(Forbidden("  int r = rand();"));
  EXPECT_TRUE(Forbidden("exit (1);"));
  EXPECT_TRUE(Forbidden("auto t = std::chrono::steady_clock::now();"));
  EXPECT_FALSE(Forbidden("game.machine.ClockSeconds();"));
  EXPECT_FALSE(Forbidden("game.machine.EndProgram(EndReason::Escape);"));
  EXPECT_FALSE(Forbidden("int operand(int x);"));
}

TEST(BoundaryTest, GameFoldersMakeNoPlatformCalls) {
  std::vector<std::string> hits;
  for (const char* folder : kGameFolders) {
    std::filesystem::path dir = std::filesystem::path(PIMU_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::string code = line.substr(0, line.find("//"));
        if (Forbidden(code)) {
          hits.push_back(entry.path().filename().string() + ":" + std::to_string(n) + ": " + line);
        }
      }
    }
  }
  std::ostringstream report;
  for (const std::string& h : hits) report << h << '\n';
  EXPECT_TRUE(hits.empty()) << report.str();
}

// Each folder's README names the folders it calls in one line, "Calls: game_record/, pc/";
// "Calls: (no game folder)" names none.
std::set<std::string> ListedCalls(std::string_view readme) {
  std::set<std::string> folders;
  std::size_t at = readme.find("\nCalls: ");
  if (at == std::string_view::npos) return {"(no Calls: line)"};
  std::string_view line = readme.substr(at + 8);
  line = line.substr(0, line.find('\n'));
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find_first_of(", ", start);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(start, end - start);
    if (word.size() > 1 && word.back() == '/') folders.emplace(word.substr(0, word.size() - 1));
    start = end + 1;
  }
  return folders;
}

// The top folder named by an #include "folder/file.h" line, or "" for any other line.
std::string IncludedFolder(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  if (at == std::string_view::npos || line.substr(at, 8) != "#include") return {};
  std::size_t open = line.find('"', at);
  if (open == std::string_view::npos) return {};
  std::size_t slash = line.find('/', open);
  std::size_t close = line.find('"', open + 1);
  if (slash == std::string_view::npos || close == std::string_view::npos || slash > close)
    return {};
  return std::string(line.substr(open + 1, slash - open - 1));
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LayerTest, TheReadersSeeWhatTheyLookFor) {
  EXPECT_EQ(ListedCalls("# x\nSome words.\nCalls: game_record/, pc/\nMore.\n"),
            (std::set<std::string>{"pc", "game_record"}));
  EXPECT_EQ(ListedCalls("# pc\nCalls: (no game folder)\n"), std::set<std::string>{});
  EXPECT_EQ(ListedCalls("# x\nCalls every folder.\n"), std::set<std::string>{"(no Calls: line)"});
  EXPECT_EQ(IncludedFolder("#include \"match/win_detection.h\""), "match");
  EXPECT_EQ(IncludedFolder("#include \"hosts/window/sdl_backend.h\""), "hosts");
  EXPECT_EQ(IncludedFolder("#include <vector>"), "");
  EXPECT_EQ(IncludedFolder("// #include \"scores/x.h\""), "");
}

// The other top folders that a folder's #include lines reach, and the first line reaching each.
struct FolderIncludes {
  std::set<std::string> folders;
  std::vector<std::string> where;
};

FolderIncludes IncludesOf(const std::filesystem::path& root, const std::string& folder) {
  FolderIncludes found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
    std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::string to = IncludedFolder(line);
      if (to.empty() || to == folder) continue;
      if (found.folders.insert(to).second)
        found.where.push_back(entry.path().filename().string() + ": " + line);
    }
  }
  return found;
}

using FolderGraph = std::map<std::string, std::set<std::string>>;

// A cycle of folders that include each other, as "a -> b -> a", or "" when they form layers.
std::string FindCycle(const FolderGraph& graph) {
  enum class Mark { Unseen, OnPath, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string cycle;
  auto visit = [&](auto& self, const std::string& folder) -> bool {
    marks[folder] = Mark::OnPath;
    path.push_back(folder);
    auto calls = graph.find(folder);
    if (calls != graph.end()) {
      for (const std::string& to : calls->second) {
        if (marks[to] == Mark::OnPath) {
          auto from = std::find(path.begin(), path.end(), to);
          for (auto at = from; at != path.end(); ++at) cycle += *at + " -> ";
          cycle += to;
          return true;
        }
        if (marks[to] == Mark::Unseen && self(self, to)) return true;
      }
    }
    path.pop_back();
    marks[folder] = Mark::Done;
    return false;
  };
  for (const auto& [folder, calls] : graph) {
    if (marks[folder] == Mark::Unseen && visit(visit, folder)) return cycle;
  }
  return "";
}

TEST(LayerTest, TheCycleFinderSeesEveryCycle) {
  struct Case {
    const char* name;
    FolderGraph graph;
    std::string cycle;
  };
  const Case cases[] = {
      {"layers", {{"app", {"match", "input"}}, {"match", {"input"}}, {"input", {"record"}}}, ""},
      {"diamond", {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}}, ""},
      {"two folders", {{"input", {"scores"}}, {"scores", {"input"}}}, "input -> scores -> input"},
      {"four folders",
       {{"drawing", {"scores"}},
        {"input", {"speech"}},
        {"scores", {"input"}},
        {"speech", {"drawing"}}},
       "drawing -> scores -> input -> speech -> drawing"},
      {"behind a layer", {{"app", {"b"}}, {"b", {"c"}}, {"c", {"b"}}}, "b -> c -> b"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindCycle(c.graph), c.cycle) << c.name;
}

// The game folders form layers: no folder reaches itself through the #include lines of others.
TEST(LayerTest, GameFoldersIncludeEachOtherWithoutACycle) {
  FolderGraph graph;
  for (const char* folder : kGameFolders) {
    graph[folder] = IncludesOf(PIMU_SOURCE_DIR, folder).folders;
  }
  EXPECT_EQ(FindCycle(graph), "");
}

// The folders that the #include lines of a folder reach are exactly those its README lists, so
// the picture of the layers the READMEs give stays true.
TEST(LayerTest, EachFolderIncludesExactlyTheFoldersItsReadmeLists) {
  const std::filesystem::path root = PIMU_SOURCE_DIR;
  std::vector<std::string> folders(std::begin(kGameFolders), std::end(kGameFolders));
  folders.push_back("pc");
  folders.push_back("hosts");
  for (const std::string& folder : folders) {
    FolderIncludes included = IncludesOf(root, folder);
    std::ostringstream seen;
    for (const std::string& w : included.where) seen << w << '\n';
    EXPECT_EQ(included.folders, ListedCalls(ReadAll(root / folder / "README.md")))
        << folder << "/README.md lists other folders than its #include lines reach:\n"
        << seen.str();
  }
}

}  // namespace
