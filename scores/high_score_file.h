#pragma once
// The list file "4_brimol.lst" and its backup "4_brimol.bak": reading them so that a damaged
// list never stops the game, and saving a new entry so that no other copy's entry is lost.
#include <optional>
#include <string>

#include "game_record/game.h"
#include "scores/high_score_list.h"

namespace pimu {

constexpr const char* kHighScoreFile = "4_brimol.lst";
// The list as it was before the last save replaced it.
constexpr const char* kHighScoreBackup = "4_brimol.bak";

// Places 1-10 from a list's text, as the game writes it: four lines a place, the name line
// read whole and three number lines. Nothing when the text ends before the 40th line or a
// number line holds no number (a list in some other layout).
std::optional<HighScoreTable> ParseHighScoreList(std::string text);

// The stored list, then the empty places. A list that cannot be used (damaged, unreadable, too
// large, in a layout the game does not know) is set aside as "4_brimol.lst.defekt-N" and the
// backup is taken instead (or an empty list); the game tells the parent once (FileNotices, the
// terminal). No file: ten empty places.
HighScoreTable LoadHighScores(Game& game);

// Saves the list with the newcomer sorted in. The list is read again under the folder's save
// lock, so an entry that another copy of the game saved since this one showed the list stays;
// the list it replaces is kept as the backup. The music is topped up ten times before, as the
// lines went out one place at a time.
void SaveNewcomer(Game& game, const HighScoreEntry& newcomer);

}  // namespace pimu
