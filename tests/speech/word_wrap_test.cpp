#include "speech/word_wrap.h"

#include <gtest/gtest.h>

#include "speech/mime_plan.h"

namespace pimu {
namespace {

struct WrapCase {
  const char* name;
  std::string text;  // before padding
  std::vector<std::string> lines;
};

class WordWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrap, BreaksAtTheBlankBeforeAWordThatWouldPassColumn32) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(WrapText(" " + c.text + " "), c.lines);
}

const std::string k30(30, 'a'), k31(31, 'a');

INSTANTIATE_TEST_SUITE_P(
    Table, WordWrap,
    ::testing::Values(
        WrapCase{"Short", "Hallo", {" HALLO "}},
        // "zum" with its blank would bring the first line to 33: the blank before it moves down.
        WrapCase{"BreakBeforeWord",
                 "Das ist ein ganz langer Satz zum Probieren",
                 {" DAS IST EIN GANZ LANGER SATZ", " ZUM PROBIEREN "}},
        // A word and its blank ending exactly at 32 still fit.
        WrapCase{"ExactlyFits", k30, {" " + std::string(30, 'A') + " "}},
        // A word too long for the first line starts one row lower and is never broken.
        WrapCase{"TooLongForTheFirstLine", k31, {"", " " + std::string(31, 'A') + " "}},
        WrapCase{"LongWordNotBroken",
                 "Donaudampfschifffahrtsgesellschaftskapit\x84n ist da",
                 {"", " DONAUDAMPFSCHIFFFAHRTSGESELLSCHAFTSKAPIT\x84N", " IST DA "}},
        WrapCase{"UmlautsKeptLettersRaised",
                 "sch\x94n gr\x81n, gro\xE1 \x8E"
                 "rger!",
                 {" SCH\x94N GR\x81N, GRO\xE1 \x8E"
                  "RGER! "}},
        // The wrapped blank is not counted, so the second line holds 33 characters.
        WrapCase{"SecondLineOneLonger",
                 "eins zwei drei vier f\x81nf sechs sieben acht neun zehn elf zw\x94lf",
                 {" EINS ZWEI DREI VIER F\x81NF SECHS", " SIEBEN ACHT NEUN ZEHN ELF ZW\x94LF "}},
        WrapCase{"ThreeLines",
                 "eins zwei drei vier f\x81nf sechs sieben acht neun zehn elf zw\x94lf dreizehn",
                 {" EINS ZWEI DREI VIER F\x81NF SECHS", " SIEBEN ACHT NEUN ZEHN ELF ZW\x94LF",
                  " DREIZEHN "}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MimeCase {
  const char* name;
  std::string text;
  std::vector<MimeKind> kinds;
  std::vector<bool> draws;
  std::vector<int> hertz;
};

class MimePlan : public ::testing::TestWithParam<MimeCase> {};

TEST_P(MimePlan, EachCharacterGetsItsMouthAndBeep) {
  const MimeCase& c = GetParam();
  std::vector<MimeStep> steps = PlanMime(c.text);
  ASSERT_EQ(steps.size(), c.text.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, c.kinds[i]) << i;
    EXPECT_EQ(steps[i].drawMouth, c.draws[i]) << i;
    EXPECT_EQ(steps[i].beepHertz, c.hertz[i]) << i;
  }
}

constexpr MimeKind L = MimeKind::Letter, B = MimeKind::Blank, M = MimeKind::Mark;

INSTANTIATE_TEST_SUITE_P(
    Table, MimePlan,
    ::testing::Values(
        // Doubled letters and letters of one group draw the mouth once.
        MimeCase{"Doubled", "aab", {L, L, L}, {true, false, true}, {1080, 1080, 180}},
        MimeCase{"OneGroup", "CDL", {L, L, L}, {true, false, false}, {720, 720, 720}},
        MimeCase{"Marks",
                 "a.,!?:",
                 {L, M, M, M, M, M},
                 {true, false, false, false, false, false},
                 {1080, 0, 0, 0, 0, 0}},
        // The blank closes the mouth but the opening is remembered across it.
        MimeCase{"AcrossABlank", "o u", {L, B, L}, {true, false, false}, {630, 0, 630}},
        MimeCase{"Groups",
                 "ijfqe",
                 {L, L, L, L, L},
                 {true, false, true, true, true},
                 {810, 810, 450, 630, 900}},
        // Umlauts, digits and other characters open like E.
        MimeCase{"LikeE",
                 "e\x84"
                 "7-",
                 {L, L, L, L},
                 {true, false, false, false},
                 {900, 900, 900, 900}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimu
