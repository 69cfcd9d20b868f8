#pragma once
// The wait after a spoken line, and the answer it brings.
#include <string>

#include "game_record/game.h"

namespace pimu {

// The wait mode of a line that asks and waits for the answer; modes 0-9 are pauses without one.
constexpr i16 kQuestionWait = 10;
// The wait after a line; expression may be lowered and is written back. Returns the Answer.
std::string WaitAfterSpeech(Game& game, int x, int y, int faceColour, i16& expression,
                            int waitMode);

}  // namespace pimu
