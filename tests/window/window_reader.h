#pragma once
// A connection of the test's own to an X display, reading a window's pixels back as XRGB8888.
#include <cstdint>
#include <string>
#include <vector>

namespace tavo::window {

class WindowReader {
 public:
  // The window of that caption on `display`, waited for up to 5 s.
  WindowReader(const std::string& display, const std::string& caption);
  ~WindowReader();
  WindowReader(const WindowReader&) = delete;
  WindowReader& operator=(const WindowReader&) = delete;
  bool found() const { return window_ != 0; }

  // The pixels of a rectangle of the window, row by row; empty when it could not be read.
  std::vector<std::uint32_t> read(int x, int y, int width, int height) const;
  struct Size {
    int width = 0, height = 0;
  };
  Size size() const;
  struct Position {
    int x = 0, y = 0;
  };
  // The top-left corner of the window's own area on the screen (inside a window manager's frame).
  Position position() const;

 private:
  void* display_ = nullptr;     // Display*
  unsigned long window_ = 0;    // Window
};

}  // namespace tavo::window
