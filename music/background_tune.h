#pragma once
// The background tune, fed by hand a phrase at a time.
#include "game_record/game.h"

namespace pimu {

constexpr const char* kJingle = "MB P32O3L8fL16ccL8dcP8ef";

void BuildTune(Game& game);
// Frees the tune table (there is no background music during the games).
void FreeTune(Game& game);
// Option tests, input poll, and the next phrase while the music is on.
void MusicRefill(Game& game);
// "Top up music (n)": MusicRefill when fewer than n notes are queued.
void TopUpMusic(Game& game, int n);
// True when "letter" occurs in CommandLine followed by OptionString.
bool OptionGiven(Game& game, char letter);

}  // namespace pimu
