#pragma once
// The window's pixels as an image shared with a local X server (MIT-SHM). Showing a rectangle of
// it is one request, sent without waiting: SDL's window surface waits on a round trip to the
// server after every update, and that wait (a sleep and a wake-up, and the pumping of what it
// read meanwhile) costs more than the update itself at 50 frames a second.
//
// Nothing waits for the server to have read an update before the next frame is written into the
// image, a tick later. A server that far behind shows part of the newer frame a moment early;
// the newer frame's own update follows, so the window always ends showing the last frame.
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace tavo {

class SharedImage {
 public:
  SharedImage();
  ~SharedImage();
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;

  // Takes the window's display; false (and nothing attached) where it is not a local X11 display
  // with shared images, or its pixels are not 32-bit XRGB in the byte order of this machine.
  bool attach(SDL_Window* window);
  void detach();
  bool attached() const;

  struct Pixels {
    std::uint8_t* data = nullptr;
    int pitch = 0, width = 0, height = 0;
  };
  // The image, made anew when the window's size is not its own; `remade` tells that it was (its
  // pixels are then black and all of it needs showing). No pixels when it cannot be made.
  Pixels pixelsFor(int width, int height, bool& remade);

  // Sends the rectangles of the image to the window, without waiting for the server.
  void show(const SDL_Rect* rects, int count);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace tavo
