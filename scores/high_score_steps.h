#pragma once
// The steps of the high-score screen that touch the screen, the keyboard and the list file
// "4_brimol.lst" (high_score_file.h).
#include "game_record/game.h"
#include "scores/high_score_list.h"

namespace pimu {

// Places 1-10 on text rows 5-14 in light grey.
void ShowHighScoreList(Game& game, const HighScoreTable& table);
// What the game has to tell a parent about its files (a damaged list set aside), once, in the
// free space right of the list; the notices are taken.
void ShowFileNotices(Game& game);
// Rates the series and prints "Spielpunkte", "Zeitverlust" and "Leistung" on rows 17-19.
SeriesRating ShowSeriesRating(Game& game, i16 monkeyWins, i16 childWins);

enum class EntryOutcome { Finished, KeyAlreadyWaiting };

// A qualifying series asks for the child's name, sorts it in, highlights it and saves the list.
// KeyAlreadyWaiting: a key was in the buffer when the prompt came up; it is dropped and the
// screen goes back to its caller at once.
EntryOutcome EnterHighScore(Game& game, HighScoreTable& table, i16 monkeyWins, i16 childWins,
                            i16 performance);

}  // namespace pimu
