#pragma once
// A window of the test's own on a display, shown and given the keyboard, so that the game's window
// is in the background (its frame timer stops) while the test drives it with keys sent to it.
#include <string>

namespace tavo::window {

class FocusElsewhere {
 public:
  explicit FocusElsewhere(const std::string& display);
  ~FocusElsewhere();
  FocusElsewhere(const FocusElsewhere&) = delete;
  FocusElsewhere& operator=(const FocusElsewhere&) = delete;

  // Gives the window the keyboard again (a window manager hands it to a window that goes full screen).
  void take();
  // The keyboard is the window's.
  bool holds() const;

 private:
  void* display_ = nullptr;   // Display*
  unsigned long window_ = 0;  // Window
};

}  // namespace tavo::window
