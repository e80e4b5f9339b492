/*
 * Finds a window by its exact title through Xlib and reads back its pixels, size and place. The
 * constructor opens the connection and searches the window tree from the root; the other methods
 * work on the connection and window id it leaves. An id of 0 covers both a failed connection and
 * no match, so the readers test only that.
 */
#include "window/window_reader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace tavo::window {

namespace {

::Window findByName(Display* display, ::Window under, const std::string& caption) {
  char* name = nullptr;
  if (XFetchName(display, under, &name) && name) {
    const bool same = caption == name;
    XFree(name);
    if (same) return under;
  }
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  ::Window found = 0;
  // Depth first, stopping at the first match; going below the top level also finds a window that a
  // window manager has put inside its frame.
  for (unsigned i = 0; i < count && !found; ++i) found = findByName(display, children[i], caption);
  if (children) XFree(children);
  return found;
}

}  // namespace

WindowReader::WindowReader(const std::string& display, const std::string& caption) {
  Display* connection = XOpenDisplay(display.c_str());
  display_ = connection;
  for (int i = 0; connection && i < 100 && !window_; ++i) {
    window_ = findByName(connection, DefaultRootWindow(connection), caption);
    if (!window_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

WindowReader::~WindowReader() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

std::vector<std::uint32_t> WindowReader::read(int x, int y, int width, int height) const {
  if (!window_) return {};
  XImage* image = XGetImage(static_cast<Display*>(display_), window_, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The mask keeps the low 24 bits: 0xFF102030 is stored as 0x00102030.
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu);
  XDestroyImage(image);
  return pixels;
}

WindowReader::Size WindowReader::size() const {
  XWindowAttributes attributes{};
  if (!window_ || !XGetWindowAttributes(static_cast<Display*>(display_), window_, &attributes)) return {};
  return {attributes.width, attributes.height};
}

WindowReader::Position WindowReader::position() const {
  Display* display = static_cast<Display*>(display_);
  Position p;
  ::Window child = 0;
  // Translates the window's own (0, 0) to the root, since the x and y in its attributes are
  // relative to its parent, perhaps a frame.
  if (window_) XTranslateCoordinates(display, window_, DefaultRootWindow(display), 0, 0, &p.x, &p.y, &child);
  return p;
}

}  // namespace tavo::window
