#pragma once
// The window's pixels as an image shared with a local X server (MIT-SHM). Showing a rectangle of
// it is one request, and a flip's requests go out together.
//
// Where the server renders (XRender), the image holds the picture at 1x and the server scales it
// to the window: the image goes into a pixmap of its size, and the pixmap is composited into the
// window through a transform, by a whole number with nearest filtering or to any size with the
// bilinear filter. The game then converts and sends only its changed pixels at 1x, whatever the
// scale. Without XRender the image has the window's size and the game scales into it.
//
// The server reads the image while it carries out the requests, so a flip waits until they are
// carried out: the image is never written again before the server has read it, and every flip
// is seen whole, in order.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/widgets/presentation.h"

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
  // The server scales the image into the window (XRender); else the image has the window's size.
  bool serverScales() const;
  // The window's size as the server has it now (SDL tells the size asked for last, which the
  // window manager may not have applied yet); false when it cannot be read.
  bool windowSize(int& width, int& height) const;

  struct Pixels {
    std::uint8_t* data = nullptr;
    int pitch = 0, width = 0, height = 0;
  };
  // The image, made anew when its size is not `width` x `height`; `remade` tells that it was (its
  // pixels are then black and all of it needs showing). No pixels when it cannot be made.
  Pixels pixelsFor(int width, int height, bool& remade);

  // Sends the rectangles of the image (image pixels) to the window, and waits until the server has
  // carried them out. `placement` puts the image in the window as a geometry puts the picture: its
  // pixel (x, y) where the picture's pixel (x, y) would be; other than 1x it needs serverScales(),
  // and smooth, an image of the picture's size.
  void show(const SDL_Rect* rects, int count, const DisplayGeometry& placement);
  // Paints the window black outside the image's place in it (`width` x `height` window pixels).
  void clearAround(int width, int height, const DisplayGeometry& placement);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace tavo
