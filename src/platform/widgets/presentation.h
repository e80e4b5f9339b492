#pragma once
// Presentation of the back surface in a window: where the 640 x 480 picture sits in the
// window's pixels, and the conversion of changed RGB565 rectangles of it and of the overlays
// above it into the window's format. Plain data, no SDL, so it is tested without a display.
#include <cstdint>
#include <vector>

#include "platform/surface.h"
#include "platform/widgets/overlay.h"

namespace tavo {

// Height of the menu bar above the drawing area in windowed mode (and over the top of the
// picture in full screen, while the game shows it there).
constexpr int kMenuBarHeight = 20;

struct DisplayGeometry {
  // Each picture pixel covers scale x scale window pixels; 0: the picture is filtered smoothly to
  // width x height window pixels.
  int scale = 1;
  int left = 0, top = 0;                                 // window pixel of the picture's top-left corner
  int width = kSurfaceWidth, height = kSurfaceHeight;  // the window pixels the 640 x 480 picture covers
  bool clampPointer = false;  // full screen: the pointer is always over the picture

  // The picture scaled by a whole factor with its top-left corner at (left, top).
  static DisplayGeometry whole(int scale, int left, int top);
  // The picture filtered to width x height window pixels from (left, top).
  static DisplayGeometry smoothTo(int left, int top, int width, int height);
  bool smooth() const { return scale == 0; }
  // The picture's place in the window.
  Rect pictureInWindow() const { return {left, top, left + width, top + height}; }

  // The window pixels that show a rectangle of the picture: scaled, exactly its pixels; smooth,
  // every window pixel of the picture whose filter reads one of them.
  Rect toWindow(Rect r) const;
  struct Point {
    int x = 0, y = 0;
  };
  // The drawing-area pixel under a window pixel: the one whose area holds the window pixel's centre.
  Point toDrawingArea(int windowX, int windowY) const;
};

// Windowed: the picture below the menu bar, both scaled by the zoom. Full screen: scaled by the
// largest whole factor that fits when that fills at least 85 % of the window's height, else
// filtered smoothly to the largest 4:3 size that fits; centred on black.
DisplayGeometry geometryFor(int windowWidth, int windowHeight, bool fullScreen, int zoom = 1);

// The window's pixels. `palette` maps each RGB565 value to the pixel value of the target
// format; without one the target is 32-bit XRGB8888, or at 2 bytes per pixel RGB565 as it is.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes per row
  int width = 0, height = 0;
  int bytesPerPixel = 4;
  const std::uint32_t* palette = nullptr;
};

// RGB565 pixels placed in drawing-area coordinates: pixel (0, 0) of the source lies at (left, top).
struct PlacedPixels {
  const std::uint16_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
  int left = 0, top = 0;
};

// Writes what the source shows of drawing-area rectangle r into the target at its place by a
// scaled geometry, clipped to the source and the target; returns the window rectangle written
// (empty when nothing was, and always for a smooth geometry: see presentLayers).
Rect convertPixels(const PlacedPixels& source, Rect r, const DisplayGeometry& geometry, const PixelTarget& target);

// The same for the picture itself.
Rect convertRect(const Surface& picture, Rect r, const DisplayGeometry& geometry, const PixelTarget& target);

// What the display shows in drawing-area rectangle r: the picture with the layers over it, in
// their order; returns the window rectangle written. Smooth, they are composed at 1x first and
// the window pixels that read r are filtered from that (bilinear, the edges padded).
Rect presentLayers(const Surface& picture, const std::vector<Overlay*>& layers, Rect r,
                   const DisplayGeometry& geometry, const PixelTarget& target);
// The same from any picture of the surface's size, such as the copy the surface keeps of what was
// presented (Surface::presented()).
Rect presentLayers(const PixelView& picture, const std::vector<Overlay*>& layers, Rect r,
                   const DisplayGeometry& geometry, const PixelTarget& target);

}  // namespace tavo
