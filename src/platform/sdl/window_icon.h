#pragma once
// The game's own icon on its window (the built-in ICON_APP, a 32-bit BMP whose fourth byte is
// alpha), for the window manager's title bar, task list and window switcher.
#include <SDL.h>

namespace tavo {

// False when the built-in icon is missing or malformed. Drivers without window icons (SDL's
// Wayland driver) ignore it.
bool setWindowIcon(SDL_Window* window);

}  // namespace tavo
