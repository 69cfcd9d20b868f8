#pragma once
// Pimu's lines: 24 situations of five alternatives, loaded from "Pimu_4BR.TOK" ("Pimu_TIP.TOK" on
// a touch screen), chosen so that the same line does not come back too soon, spoken, and
// followed by the wait for the child.
#include <array>
#include <string>

#include "game_record/game.h"

namespace pimu {

constexpr int kSituations = 24;
constexpr int kAlternatives = 5;
constexpr i16 kUsageLimit = 1;

struct PhraseEntry {
  std::string Text;  // CP437
  i16 Expression = 0;
  i16 WaitMode = 0;  // as WaitAfterSpeech takes it; kQuestionWait for a question
  i16 SampleNumber = 0;
};

struct PhraseTable {
  // [situation][alternative], alternative index 0 unused.
  std::array<std::array<PhraseEntry, kAlternatives + 1>, kSituations> entries{};
  std::array<std::array<i16, kAlternatives + 1>, kSituations> UsageCount{};

  PhraseEntry& at(int situation, int alternative) { return entries[situation][alternative]; }
};

// Reads the 24 groups of the file in order. A file that ends before the last group is complete
// ends the program with "Eingabe nach Dateiende" and the file's name.
void LoadPhraseTable(Game& game, PhraseTable& table);
// All counts 0, but 1 for situations 1-5, so that each of their lines is said only once.
void ResetUsageCounts(PhraseTable& table);

// The draw of an alternative, counted; then SpeakEntry. Returns the Answer.
std::string SpeakSituation(Game& game, PhraseTable& table, int situation);
// Speaks one entry and waits after it. Returns the Answer.
std::string SpeakEntry(Game& game, PhraseTable& table, int situation, int alternative);

}  // namespace pimu
