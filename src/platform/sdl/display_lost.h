#pragma once
// Xlib ends the program as soon as it finds the connection to the X server broken (the server
// went away: a log-out, its crash, xkill). The handler installed here runs a last callback
// first, then the handler that was there before it.
#include <functional>

namespace tavo {

class DisplayLostHandler {
 public:
  DisplayLostHandler() = default;
  ~DisplayLostHandler();  // puts the previous handler back
  DisplayLostHandler(const DisplayLostHandler&) = delete;
  DisplayLostHandler& operator=(const DisplayLostHandler&) = delete;

  // The callback (nothing: none); the handler is installed with the first one given. Where the
  // game is built without Xlib, nothing.
  void set(std::function<void()> lastWords);

 private:
  std::function<void()> lastWords_;
  bool installed_ = false;
};

}  // namespace tavo
