/*
 * Opens its own X connection, maps a small window and moves the input focus there. The constructor
 * ends by calling take(), which can be called again later; if the display did not open, each
 * method does nothing and holds() is false.
 */
#include "window/focus_elsewhere.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace tavo::window {

namespace {

// A window manager may refuse the focus to a window it has not framed yet.
int ignoreRefusal(Display*, XErrorEvent*) { return 0; }

}  // namespace

FocusElsewhere::FocusElsewhere(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  display_ = connection;
  if (!connection) return;
  window_ = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 60, 60, 0, 0, 0);
  XMapRaised(connection, window_);
  XSync(connection, False);
  // Focusing a window that is not viewable is a BadMatch error, so this polls for up to 100 x 50
  // ms = 5 s, then goes on regardless.
  for (int i = 0; i < 100; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(connection, window_, &attributes) && attributes.map_state == IsViewable) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  take();
}

void FocusElsewhere::take() {
  Display* connection = static_cast<Display*>(display_);
  if (!connection) return;
  // Xlib's default handler exits the process on an error. The handler is process-wide, so the
  // previous one is put back below.
  const auto previous = XSetErrorHandler(ignoreRefusal);
  XRaiseWindow(connection, window_);
  XSetInputFocus(connection, window_, RevertToParent, CurrentTime);
  // Errors arrive asynchronously; the round trip brings a refusal in while ignoreRefusal is still
  // installed.
  XSync(connection, False);
  XSetErrorHandler(previous);
}

FocusElsewhere::~FocusElsewhere() {
  Display* connection = static_cast<Display*>(display_);
  if (!connection) return;
  XDestroyWindow(connection, window_);
  XCloseDisplay(connection);
}

bool FocusElsewhere::holds() const {
  Display* connection = static_cast<Display*>(display_);
  ::Window focus = 0;
  int revert = 0;
  // Asks the server each time, since the focus can move after take().
  return connection && XGetInputFocus(connection, &focus, &revert) && focus == window_;
}

}  // namespace tavo::window
