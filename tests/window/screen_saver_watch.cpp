/*
 * Sets the server-wide saver timer and queries its state through one Xlib connection, which must
 * be open (connected()) before either call.
 */
#include "window/screen_saver_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace tavo::window {

namespace {
Display* x(void* display) { return static_cast<Display*>(display); }
}  // namespace

ScreenSaverWatch::ScreenSaverWatch(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

ScreenSaverWatch::~ScreenSaverWatch() {
  if (display_) XCloseDisplay(x(display_));
}

void ScreenSaverWatch::comeOnAfter(int seconds) {
  XSetScreenSaver(x(display_), seconds, 0, DefaultBlanking, DefaultExposures);
  // Also turns off a saver already showing, so on() can't report an earlier activation.
  XResetScreenSaver(x(display_));
  // Xlib buffers requests; the round trip makes the server process them before this returns.
  XSync(x(display_), False);
}

bool ScreenSaverWatch::on() const {
  XScreenSaverInfo info{};
  // A zero status, as when the server lacks the extension, counts as off.
  return XScreenSaverQueryInfo(x(display_), DefaultRootWindow(x(display_)), &info) != 0 && info.state == ScreenSaverOn;
}

}  // namespace tavo::window
