#pragma once
// The sign that a click counted: while Pimu still speaks a line that a click answers, the
// clicked button of the little mouse at the top right lights up at once, and goes dark again
// when the answer is taken after the line. The child sees straight away that the click was
// heard and need not click again.
#include "game_record/game.h"

namespace pimu {

// The line being started is answered by a click (a question, the request for a disc).
void WantClickSign(Game& game);
// Lights the button when a click waits for the line's end. Called between two chunks of a
// sample and after each mimed letter, so the speech is not disturbed.
void ShowClickSign(Game& game);
// The answer is taken: the picture as it was, and no sign until the next line asks for one.
void EndClickSign(Game& game);

}  // namespace pimu
