// BITMAP_SYMBOLE: ten 14 × 14 marks stacked downwards, one per ball colour, that the game can
// draw over the lower right of a ball so that the colours can be told apart by shape alone.
// Each is white with a thin dark outline, so it reads on the white and the yellow ball too.
// Exactly black is transparent.
#include "art/picture_parts.h"

namespace tavo::art {

namespace {

constexpr int kSize = 14;
constexpr float kC = 7.0f;  // the centre of a mark

// Signed distance (pixels, negative inside) to the white shape of mark i.
float markDistance(int i, float x, float y) {
  const float u = x - kC, v = y - kC;
  switch (i) {
    case 0: {  // red: a heart, two lobes over a point
      const float lobes = std::min(std::hypot(u + 2.6f, v + 2.0f), std::hypot(u - 2.6f, v + 2.0f)) - 2.8f;
      const std::vector<Point> point = {{kC - 4.9f, kC - 0.7f}, {kC + 4.9f, kC - 0.7f}, {kC, kC + 5.4f}};
      return std::min(lobes, polygonDistance(point, x, y));
    }
    case 1: {  // green: a triangle pointing up
      const std::vector<Point> tri = {{kC, kC - 4.2f}, {kC + 4.6f, kC + 3.6f}, {kC - 4.6f, kC + 3.6f}};
      return polygonDistance(tri, x, y) - 0.6f;
    }
    case 2:  // blue: a square
      return roundedBoxDistance(x, y, kC, kC, 4.3f, 4.3f, 0.8f);
    case 3: {  // magenta: a diamond
      const std::vector<Point> d = {{kC, kC - 5.6f}, {kC + 4.7f, kC}, {kC, kC + 5.6f}, {kC - 4.7f, kC}};
      return polygonDistance(d, x, y) - 0.3f;
    }
    case 4: {  // yellow: a five-pointed star
      std::vector<Point> star;
      for (int k = 0; k < 10; ++k) {
        const float a = (toF(k) * 36.0f - 90.0f) * kPi / 180.0f;
        const float rr = k % 2 == 0 ? 5.9f : 2.55f;
        star.push_back({kC + rr * std::cos(a), kC + 0.5f + rr * std::sin(a)});
      }
      return polygonDistance(star, x, y) - 0.2f;
    }
    case 5:  // cyan: a plus
      return std::min(roundedBoxDistance(x, y, kC, kC, 5.3f, 1.45f, 0.5f), roundedBoxDistance(x, y, kC, kC, 1.45f, 5.3f, 0.5f));
    case 6:  // white: a ring
      return std::fabs(std::hypot(u, v) - 3.6f) - 1.5f;
    case 7:  // orange: a dot
      return std::hypot(u, v) - 3.3f;
    case 8: {  // mid grey: a diagonal cross
      const float a = distanceToSegment(x, y, kC - 3.6f, kC - 3.6f, kC + 3.6f, kC + 3.6f);
      const float b = distanceToSegment(x, y, kC - 3.6f, kC + 3.6f, kC + 3.6f, kC - 3.6f);
      return std::min(a, b) - 1.45f;
    }
    case 9:  // dark grey: a bar lying across
      return roundedBoxDistance(x, y, kC, kC, 5.2f, 1.9f, 0.9f);
    default: return 1e9f;
  }
}

Layer drawMark(int i) {
  Layer layer(kSize, kSize);
  constexpr float kOutline = 1.15f;
  paintSampled(layer, 0, 0, kSize, kSize, 5, [&](float x, float y) -> Rgba {
    const float d = markDistance(i, x, y);
    if (d > kOutline) return {};
    if (d > 0.0f) return {Colour{28, 24, 40}, 1};
    return {Colour{255, 255, 255}, 1};
  });
  return layer;
}

}  // namespace

Picture drawSymbols() {
  Picture sheet(kSize, kSize * 10);
  for (int i = 0; i < 10; ++i) placePicture(sheet, toSpritePicture(drawMark(i), 0.4f), 0, kSize * i);
  return sheet;
}

}  // namespace tavo::art
