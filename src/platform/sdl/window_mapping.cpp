/*
 * Shows, enlarges and focuses a window by talking to the X server directly where SDL runs on X11,
 * and through plain SDL calls elsewhere. Each X11 function first asks x11Window for the display
 * and window id; when that fails, showing and focusing fall back to SDL, while covering the screen
 * does nothing. MapRequests builds on showWithoutWaiting and keeps the time of the last request,
 * from which it works out when the next is due.
 */
#include "platform/sdl/window_mapping.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TAVO_HAVE_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>

namespace tavo {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TAVO_HAVE_X11)
namespace {

bool x11Window(SDL_Window* window, Display*& display, ::Window& id) {
  SDL_SysWMinfo info;
  // SDL checks this version to know the structure's layout, so it is set before the query.
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
      !info.info.x11.display)
    return false;
  display = info.info.x11.display;
  id = info.info.x11.window;
  return true;
}

// A focus request that lost the race with the window manager unmapping the frame is refused by
// the server; the refusal is no error of the game's.
int ignoreRefusal(Display*, XErrorEvent*) { return 0; }

}  // namespace

void showWithoutWaiting(SDL_Window* window) {
  Display* display = nullptr;
  ::Window id = 0;
  if (!x11Window(window, display, id)) {
    if (window) SDL_ShowWindow(window);
    return;
  }
  XMapRaised(display, id);
  // Xlib queues the map request; the flush sends it without waiting for an answer.
  XFlush(display);
}

// A window manager that follows the desktop standards says so on the root window.
static bool windowManagerRuns(Display* display) {
  // True means the atom is not created: None comes back when no client has ever named it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* value = nullptr;
  // A property that does not exist also returns Success, with type None, so type and count are
  // tested too.
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &value) == Success &&
                     type == XA_WINDOW && count == 1;
  if (value) XFree(value);
  return found;
}

void coverScreenWithoutWindowManager(SDL_Window* window) {
  Display* display = nullptr;
  ::Window id = 0;
  if (!x11Window(window, display, id) || windowManagerRuns(display)) return;
  SDL_Rect screen{};
  // A negative index, SDL's sign of failure, becomes display 0.
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) return;
  XMoveResizeWindow(display, id, screen.x, screen.y, static_cast<unsigned>(screen.w), static_cast<unsigned>(screen.h));
  XRaiseWindow(display, id);
  XFlush(display);
}

void takeInputFocus(SDL_Window* window) {
  Display* display = nullptr;
  ::Window id = 0;
  if (!x11Window(window, display, id)) {
    if (window) SDL_SetWindowInputFocus(window);
    return;
  }
  XWindowAttributes attributes;
  // The server refuses focus to a window that is not viewable.
  if (!XGetWindowAttributes(display, id, &attributes) || attributes.map_state != IsViewable) return;
  XSync(display, False);  // errors of earlier requests go to SDL's handler, not to this one
  const auto previous = XSetErrorHandler(ignoreRefusal);
  XRaiseWindow(display, id);
  XSetInputFocus(display, id, RevertToParent, CurrentTime);
  // Brings a refusal back while ignoreRefusal is still installed; otherwise it would reach the
  // previous handler.
  XSync(display, False);
  XSetErrorHandler(previous);
}

#else
void coverScreenWithoutWindowManager(SDL_Window*) {}

void showWithoutWaiting(SDL_Window* window) {
  if (window) SDL_ShowWindow(window);
}

void takeInputFocus(SDL_Window* window) {
  if (window) SDL_SetWindowInputFocus(window);
}

#endif

namespace {
bool waitingToBeShown(SDL_Window* window) { return window && !(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN); }
}  // namespace

void MapRequests::show(SDL_Window* window, std::int64_t nowMs) {
  showWithoutWaiting(window);
  lastRequest_ = nowMs;
}

void MapRequests::retryIfDue(SDL_Window* window, std::int64_t nowMs) {
  // Only 0 means due: -1 stands for a null or shown window. show() renews lastRequest_, so the
  // next try is a full kRetryMs away.
  if (untilDue(window, nowMs) == 0) show(window, nowMs);
}

std::int64_t MapRequests::untilDue(SDL_Window* window, std::int64_t nowMs) const {
  if (!waitingToBeShown(window)) return -1;
  // With a request at 5000, the result is 600 at 5400 and 0 from 6000 on.
  return std::max<std::int64_t>(0, lastRequest_ + kRetryMs - nowMs);
}

}  // namespace tavo
