#pragma once
// The crossed-out mouth at the top right corner of the match screen, shown while Pimu is muted.
#include "pc/screen.h"

namespace pimu {

void DrawMutedIcon(Screen& s);
// Puts the line pattern of the match background back over the icon (rows 1-3, columns 75-80).
void EraseMutedIcon(Screen& s);

}  // namespace pimu
