#pragma once
// The window's icon: Pimu's face, so the task bar shows him.
struct SDL_Window;

namespace pimu {

void SetPimuWindowIcon(SDL_Window* window);

}  // namespace pimu
