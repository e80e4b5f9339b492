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
  int scale = 1;            // each picture pixel covers scale x scale window pixels
  int left = 0, top = 0;    // window pixel of the picture's top-left corner
  bool clampPointer = false;  // full screen: the pointer is always over the picture

  // The window pixels that show a rectangle of the picture.
  Rect toWindow(Rect r) const {
    return {left + r.left * scale, top + r.top * scale, left + r.right * scale, top + r.bottom * scale};
  }
  struct Point {
    int x = 0, y = 0;
  };
  // The drawing-area pixel under a window pixel.
  Point toDrawingArea(int windowX, int windowY) const;
};

// Windowed: the picture below the menu bar, both scaled by the zoom. Full screen: scaled by the largest
// whole factor that fits the window and centred in it.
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

// Writes what the source shows of drawing-area rectangle r into the target at its place by the
// geometry, clipped to the source and the target; returns the window rectangle written (empty
// when nothing was).
Rect convertPixels(const PlacedPixels& source, Rect r, const DisplayGeometry& geometry, const PixelTarget& target);

// The same for the picture itself.
Rect convertRect(const Surface& picture, Rect r, const DisplayGeometry& geometry, const PixelTarget& target);

// What the display shows in drawing-area rectangle r: the picture with the layers over it, in
// their order; returns the window rectangle written.
Rect presentLayers(const Surface& picture, const std::vector<Overlay*>& layers, Rect r,
                   const DisplayGeometry& geometry, const PixelTarget& target);
// The same from any picture of the surface's size, such as the copy the surface keeps of what was
// presented (Surface::presented()).
Rect presentLayers(const PixelView& picture, const std::vector<Overlay*>& layers, Rect r,
                   const DisplayGeometry& geometry, const PixelTarget& target);

}  // namespace tavo
