#pragma once
// The display's own connection, where it is an X11 one. Waiting on its socket costs one system
// call where SDL's wait pumps its events through a dozen, which is most of what an idle tick
// costs. Only good once everything SDL may have read off the connection has been pumped into
// its own queue.
#include <SDL.h>

namespace tavo {

class DisplayConnection {
 public:
  // Finds the connection of the window's display; none for other video drivers.
  void attach(SDL_Window* window);
  void detach() {
    fd_ = -1;
    display_ = nullptr;
  }
  bool attached() const { return fd_ >= 0; }
  // Events the display's library has already read off the socket and holds for SDL to pump.
  bool eventsHeld() const;
  // Waits up to `milliseconds` for the connection to become readable; false when the time ran
  // out with nothing to read, true when there may be something (or a signal came).
  bool waitReadable(int milliseconds) const;

 private:
  int fd_ = -1;
  void* display_ = nullptr;  // the X11 Display
};

}  // namespace tavo
