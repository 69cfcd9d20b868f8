/*
 * Checks how trace lines are formatted, where they are kept and how file errors are reported, and
 * that end reasons have the names the trace uses. Open chooses the target: with true the lines can
 * be read back through Lines, with false they go to the file and Lines stays empty. Write then
 * turns a time, an event, its fields and an optional text into one line.
 */
#include "pc/trace.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "pc/end.h"

namespace pimu {
namespace {

namespace fs = std::filesystem;

TEST(Trace, LineFormat) {
  struct Case {
    double seconds;
    std::string event;
    std::vector<std::string> fields;
    std::optional<std::string> text;
    std::string line;
  };
  // Seconds are rounded to three decimals, so 12.3456 gives 12.346. A missing text adds nothing,
  // while an empty one adds a pair of quotes. Single-byte umlauts come out as UTF-8, and line
  // breaks as \x0d\x0a, so an entry stays on one line.
  const Case cases[] = {
      {2.0, "calibrate", {"1040", "9"}, std::nullopt, "2.000 calibrate 1040 9"},
      {12.3456,
       "speak",
       {"3", "2"},
       "Sch\x94n, \x84h? \x9A"
       "ber",
       "12.346 speak 3 2 \"Schön, äh? Über\""},
      {0.0004, "clear", {}, std::nullopt, "0.000 clear"},
      {3600.25, "answer", {}, "", "3600.250 answer \"\""},
      {1.5,
       "speak",
       {"8", "1"},
       "er sagt \"ja\" \\ nein",
       "1.500 speak 8 1 \"er sagt \\\"ja\\\" \\\\ nein\""},
      {1.5, "speak", {"8", "1"}, "zwei\r\nZeilen", "1.500 speak 8 1 \"zwei\\x0d\\x0aZeilen\""},
  };
  Trace trace;
  trace.Open({}, true);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    trace.Write(c.seconds, c.event, c.fields,
                c.text ? std::optional<std::string_view>(*c.text) : std::nullopt);
    expected.push_back(c.line);
  }
  EXPECT_EQ(trace.Lines(), expected);
}

// A program's run writes its trace to the file alone: a long run keeps none of it in memory.
TEST(Trace, EachLineReachesTheFileAtOnceAndNoneStaysInMemory) {
  // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
  std::string pattern = (fs::temp_directory_path() / "pimu_trace_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  fs::path file = fs::path(pattern) / "run.trace";
  {
    Trace trace;
    trace.Open(file, false);
    trace.Write(1, "mode", {"12"}, std::nullopt);
    trace.Write(2.5, "write", {}, "Pimu.par");
    // Read while the trace is still open: nothing may wait in a buffer.
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "1.000 mode 12\n2.500 write \"Pimu.par\"\n");
    EXPECT_TRUE(trace.Lines().empty());
  }
  // The block above has closed both the trace and the reader by now.
  fs::remove_all(pattern);
}

TEST(Trace, OpenFailureNamesTheFile) {
  Trace trace;
  // The parent folder must not exist, or opening could succeed.
  fs::path file = fs::temp_directory_path() / "pimu_no_such_folder" / "run.trace";
  try {
    trace.Open(file, false);
    ADD_FAILURE() << "opened " << file;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
  }
}

// A full disk: the line that does not fit ends the run instead of leaving a cut trace.
TEST(Trace, AFailedWriteThrowsNamingTheFile) {
  Trace trace;
  // On Linux /dev/full opens normally and fails on writing. This short line would fit in a buffer,
  // so the error shows only if Write flushes it.
  trace.Open("/dev/full", false);
  try {
    trace.Write(1.0, "mode", {"12"}, std::nullopt);
    ADD_FAILURE() << "wrote to a full disk";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/dev/full"), std::string::npos) << error.what();
  }
}

TEST(EndReasonName, NamesEveryReasonAsTheTraceWritesIt) {
  const std::pair<EndReason, std::string_view> names[] = {
      {EndReason::Escape, "escape"}, {EndReason::Buttons, "buttons"}, {EndReason::Series, "series"},
      {EndReason::Setup, "setup"},   {EndReason::NoMouse, "nomouse"}, {EndReason::Return, "return"},
      {EndReason::Until, "until"},   {EndReason::Error, "error"},
  };
  // A reason added to the enum is not checked until it is listed above.
  for (const auto& [reason, name] : names) EXPECT_EQ(EndReasonName(reason), name);
}

}  // namespace
}  // namespace pimu
