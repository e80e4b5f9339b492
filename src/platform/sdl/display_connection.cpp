/*
 * Takes the socket and the library's display handle from SDL's window information, for the two
 * queries below. One tells whether events already wait in the library's memory, where polling the
 * socket would miss them; the other sleeps on the socket itself.
 */
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>
#include <poll.h>

#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <wayland-client.h>
#endif

namespace tavo {

void DisplayConnection::attach(SDL_Window* window) {
  // Leaves no old connection behind if the lookup below fails.
  detach();
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the structure.
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
    x11_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  if (info.subsystem == SDL_SYSWM_WAYLAND && info.info.wl.display) {
    wayland_ = info.info.wl.display;
    fd_ = wl_display_get_fd(info.info.wl.display);
  }
#endif
}

bool DisplayConnection::eventsHeld() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (x11_) return QLength(static_cast<Display*>(x11_)) > 0;
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  if (wayland_) {
    // Ready to read only while no event waits to be dispatched.
    auto* display = static_cast<wl_display*>(wayland_);
    // Non-zero means the queue holds events; a successful prepare must be cancelled, or other
    // readers would wait for this one.
    if (wl_display_prepare_read(display) != 0) return true;
    wl_display_cancel_read(display);
  }
#endif
  return false;
}

bool DisplayConnection::waitReadable(int milliseconds) const {
  if (fd_ < 0) return true;
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  if (wayland_) wl_display_flush(static_cast<wl_display*>(wayland_));
#endif
  pollfd connection{fd_, POLLIN, 0};
  // An error gives -1, so it counts as readable too.
  return ::poll(&connection, 1, milliseconds) != 0;
}

}  // namespace tavo
