// BITMAP_MYSZ: 0 the large pointer, a blue arrow with its hot spot at the top-left pixel (the
// last row and column stay clear, the game saves only 39 × 39 pixels under it); 1 the red cross
// of the unused preview squares.
#include "art/picture_font.h"
#include "art/picture_parts.h"

namespace tavo::art {

namespace {

Layer drawArrowPointer() {
  Layer layer(40, 40);
  const float k = 1.18f;
  std::vector<Point> arrow = {{0, 0}, {0, 25.5f}, {6.2f, 19.8f}, {10.6f, 29.6f}, {15.2f, 27.6f}, {10.9f, 18.2f}, {18.6f, 18.2f}};
  for (Point& p : arrow) p = {p.x * k, p.y * k};
  paintSampled(layer, 0, 0, 39, 39, 4, [&](float x, float y) -> Rgba {
    const float d = polygonDistance(arrow, x, y);
    if (d > 0.0f) return {};
    if (d > -0.7f) return {Colour{16, 26, 86}, 1};
    if (d > -2.0f) return {Colour{230, 240, 255}, 1};
    // A glossy blue body, lighter along the upper left.
    const float t = saturate((x * 0.35f + y * 0.65f) / 26.0f);
    Colour c = mix(Colour{96, 162, 255}, Colour{22, 60, 210}, t);
    if (d > -3.2f && x * 0.7f + y * 0.3f < 12.0f) c = mix(c, Colour{170, 206, 255}, 0.5f);
    return {c, 1};
  });
  // The hot spot pixel is always drawn.
  layer.set(0, 0, Colour{16, 26, 86});
  return layer;
}

Layer drawRedCross() {
  Layer layer(40, 40);
  const std::vector<Segment> x = {{10, 10, 30, 30}, {10, 30, 30, 10}};
  strokeSegments(layer, x, 5.0f, Colour{70, 6, 8});
  strokeSegments(layer, x, 3.8f, [](float px, float py) {
    const float t = saturate((px + py - 18.0f) / 44.0f);
    return mix(Colour{255, 110, 96}, Colour{196, 16, 22}, t);
  });
  const std::vector<Segment> shine = {{11.5f, 10.5f, 18.0f, 17.0f}, {11.5f, 28.5f, 14.5f, 25.5f}, {22.5f, 17.5f, 28.5f, 11.5f}};
  strokeSegments(layer, shine, 0.9f, Colour{255, 200, 190}, 0.7f);
  return layer;
}

}  // namespace

Picture drawMouse() {
  Picture sheet(40, 80);
  placePicture(sheet, toSpritePicture(drawArrowPointer(), 0.35f), 0, 0);
  placePicture(sheet, toSpritePicture(drawRedCross(), 0.35f), 0, 40);
  return sheet;
}

}  // namespace tavo::art
