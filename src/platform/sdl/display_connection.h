#pragma once
// The display's own connection, where it is an X11 or a Wayland one. Waiting on its socket costs
// one system call where SDL's wait pumps its events through a dozen, which is most of what an
// idle tick costs; and SDL's own wait, while a joystick is plugged in, wakes every millisecond to
// read it. Only good once everything SDL may have read off the connection has been pumped into
// its own queue.
#include <SDL.h>

namespace tavo {

class DisplayConnection {
 public:
  // Finds the connection of the window's display; none for other video drivers.
  void attach(SDL_Window* window);
  void detach() {
    fd_ = -1;
    x11_ = nullptr;
    wayland_ = nullptr;
  }
  // An X11 connection: the loop waits on it always.
  bool attached() const { return fd_ >= 0 && x11_; }
  // A Wayland connection: the loop waits on it where SDL's own wait would not sleep. SDL repeats
  // a held key itself on Wayland when its events are pumped, so the loop pumps at every wake then.
  bool wayland() const { return fd_ >= 0 && wayland_; }
  // Events the display's library has already read off the socket and holds for SDL to pump.
  bool eventsHeld() const;
  // Sends what the display's library holds unsent and waits up to `milliseconds` for the
  // connection to become readable; false when the time ran out with nothing to read, true when
  // there may be something (or a signal came).
  bool waitReadable(int milliseconds) const;

 private:
  int fd_ = -1;
  void* x11_ = nullptr;      // the X11 Display
  void* wayland_ = nullptr;  // the wl_display
};

}  // namespace tavo
