#pragma once
// The one input poll of the running game: keys and mouse buttons, and the keys that work
// everywhere (Esc, R, "+", "-", the arrows, both buttons). Never waits.
#include <string>

#include "game_record/game.h"

namespace pimu {

// target becomes "" (nothing, or used up here), one character as typed, or "J" / "N" for the
// left / right mouse button. Esc and both buttons end the program.
void PollInput(Game& game, std::string& target);

// PollInput on PendingKey while it is empty.
void PollPending(Game& game);

// PollKey until the keyboard buffer is empty.
void FlushKeyboard(Game& game);

}  // namespace pimu
