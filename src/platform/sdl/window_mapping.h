#pragma once
// Showing a window without waiting for the window manager. SDL's X11 driver shows a window by
// mapping it and then blocking until the map is notified; a reparenting window manager that
// starts at the same moment (openbox, say, at the start of a session) can take the map request
// and never map the window, and the game then hangs for good before its first frame. Mapped here,
// the request goes out and the game carries on; SDL learns of the map from its events, as it
// does of any later change the window manager makes. Other drivers show the window as SDL does.
#include <SDL.h>

#include <cstdint>

namespace tavo {

// Shows a window created with SDL_WINDOW_HIDDEN.
void showWithoutWaiting(SDL_Window* window);

// A window manager that was starting up when a map request came may drop it (openbox does, now
// and then, when it starts at the same moment as the game): a window not shown a second after
// its request is asked for again, every second until it is.
class MapRequests {
 public:
  static constexpr std::int64_t kRetryMs = 1000;

  // Shows the window, and notes when.
  void show(SDL_Window* window, std::int64_t nowMs);
  // Asks again if the window is still not shown and a request is due.
  void retryIfDue(SDL_Window* window, std::int64_t nowMs);
  // Milliseconds until the next request falls due; -1 when none will.
  std::int64_t untilDue(SDL_Window* window, std::int64_t nowMs) const;

 private:
  std::int64_t lastRequest_ = 0;
};

// Full screen where no window manager runs: SDL asks the window manager to make the window cover
// the screen, and without one the window keeps its size. It is placed over the screen here.
void coverScreenWithoutWindowManager(SDL_Window* window);

// Raises a shown window and gives it the keyboard; nothing while the window manager has not yet
// mapped its frame.
void takeInputFocus(SDL_Window* window);

}  // namespace tavo
