#pragma once
// The steps of the high-score screen that touch the screen, the keyboard and the list file
// "4_brimol.lst".
#include "game_record/game.h"
#include "scores/high_score_list.h"

namespace pimu {

constexpr const char* kHighScoreFile = "4_brimol.lst";

// Places 1-10 from the file (four lines a place), then the empty places. No file: ten empty
// places. The name line is read whole, so a name with a comma or a leading quote comes back as
// it was typed.
void LoadHighScores(Game& game, HighScoreTable& table);
// Writes places 1-10 (replacing the file in one go), topping up the music before each place.
void SaveHighScores(Game& game, const HighScoreTable& table);

// Places 1-10 on text rows 5-14 in light grey.
void ShowHighScoreList(Game& game, const HighScoreTable& table);
// Rates the series and prints "Spielpunkte", "Zeitverlust" and "Leistung" on rows 17-19.
SeriesRating ShowSeriesRating(Game& game, i16 monkeyWins, i16 childWins);

enum class EntryOutcome { Finished, KeyAlreadyWaiting };

// A qualifying series asks for the child's name, sorts it in, highlights it and saves the list.
// KeyAlreadyWaiting: a key was in the buffer when the prompt came up; it is dropped and the
// screen goes back to its caller at once.
EntryOutcome EnterHighScore(Game& game, HighScoreTable& table, i16 monkeyWins, i16 childWins,
                            i16 performance);

}  // namespace pimu
