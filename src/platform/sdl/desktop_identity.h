#pragma once
// What the desktop knows the game by: the id of its desktop entry (org.tavo.Tavo.desktop) is the
// class of its windows on X11 and their app id on Wayland, so that a dock or a task bar ties a
// window to the entry (its icon, pinning, grouping); "Tavo" is the application's name.

namespace tavo {

inline constexpr const char* kDesktopId = "org.tavo.Tavo";

// Before SDL makes its first window. A class the player's environment names for SDL's windows
// (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) is left as it is.
void introduceToTheDesktop();

}  // namespace tavo
