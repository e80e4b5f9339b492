#pragma once
// The X server's screen saver, read and set over a connection of the test's own.
#include <string>

namespace tavo::window {

class ScreenSaverWatch {
 public:
  explicit ScreenSaverWatch(const std::string& display);
  ~ScreenSaverWatch();
  ScreenSaverWatch(const ScreenSaverWatch&) = delete;
  ScreenSaverWatch& operator=(const ScreenSaverWatch&) = delete;

  bool connected() const { return display_ != nullptr; }
  // The saver comes on after `seconds` without input, counted from now.
  void comeOnAfter(int seconds);
  // The server reports its saver on.
  bool on() const;

 private:
  void* display_;  // the X11 Display
};

}  // namespace tavo::window
