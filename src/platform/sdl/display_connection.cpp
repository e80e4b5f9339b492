/*
 * Finds the X11 socket behind an SDL window so that a caller can sleep on it with poll; without
 * one, fd_ stays -1 and a wait returns true at once.
 */
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace tavo {

void DisplayConnection::attach(SDL_Window* window) {
  detach();
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display) {
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool DisplayConnection::eventsHeld() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  return display_ && QLength(static_cast<Display*>(display_)) > 0;
#else
  return false;
#endif
}

bool DisplayConnection::waitReadable(int milliseconds) const {
  if (fd_ < 0) return true;
  pollfd connection{fd_, POLLIN, 0};
  // Only a timeout gives 0; an interrupted poll gives -1 and so counts as readable.
  return ::poll(&connection, 1, milliseconds) != 0;
}

}  // namespace tavo
