#pragma once
// The browser backend: the page's canvas, its sound and the hand's keyboard, mouse and touch,
// with virtual time paced against the wall clock by pausing the program (the page's own work goes
// on while it pauses). Declared without any browser type.
#include <functional>

#include "pc/machine.h"

namespace pimu {

// Runs the game in the page, again and again: each run until it ends; then its last picture
// stays, with the button "Nochmal spielen" that starts the next run. Never returns.
int RunInPage(int argc, char** argv, const std::function<void(Machine&)>& game);

}  // namespace pimu
