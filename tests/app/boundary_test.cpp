// The game folders reach the machine only through platform/machine.h: no file, clock, random,
// exit or SDL calls of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(BoundaryTest, GameFoldersMakeNoPlatformCalls) {
  const std::regex forbidden(
      R"(#\s*include\s*[<"](SDL|unistd|windows|sys/|fstream|ctime|time\.h|chrono|thread|random|filesystem|iostream))"
      R"(|\b(fopen|freopen|exit|_Exit|abort|rand|srand|time|clock|sleep|usleep|getenv|system)\s*\()"
      R"(|std::(chrono|this_thread|random_device|mt19937|cout|cerr|ifstream|ofstream|filesystem)\b)");
  std::vector<std::string> hits;
  for (const char* folder : {"app", "match", "opponent", "speech", "input", "drawing", "scores"}) {
    std::filesystem::path dir = std::filesystem::path(PIMU_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      if (entry.path().filename() == "main.cpp") continue;  // the program's entry hands over at once
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::string code = line.substr(0, line.find("//"));
        if (std::regex_search(code, forbidden)) {
          hits.push_back(entry.path().filename().string() + ":" + std::to_string(n) + ": " + line);
        }
      }
    }
  }
  std::ostringstream report;
  for (const std::string& h : hits) report << h << '\n';
  EXPECT_TRUE(hits.empty()) << report.str();
}

}  // namespace
