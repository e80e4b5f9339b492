/*
 * Composites shapes in floating point and turns the result into 8-bit pictures. Painting code gets
 * its edges from the distance functions and its texture from the seeded noise, then hands colour
 * and coverage to a Layer, where blending and layer drawing both end in blendPremultiplied.
 * Rounding to bytes waits until a finished layer is converted, apart from recolouring, which works
 * on bytes. The noise keeps no state, so equal arguments give equal pictures.
 */
#include "art/picture_canvas.h"

#include "view/ball_colours.h"

namespace tavo::art {

Colour toColour(Rgb c) { return {toF(c.r), toF(c.g), toF(c.b)}; }

namespace {
// The clamp must come before the cast, because highlights may exceed 255 and would otherwise wrap
// to a dark value.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(clampf(v, 0.0f, 255.0f))); }
}  // namespace

Rgb toRgb(Colour c) { return {channel(c.r), channel(c.g), channel(c.b)}; }

// alpha_ takes its size from colour_, so colour_ must stay declared first in the class.
Layer::Layer(int width, int height)
    : width_(width), height_(height), colour_(static_cast<std::size_t>(width) * height), alpha_(colour_.size(), 0.0f) {}

Layer::Layer(int width, int height, Colour fill)
    : width_(width), height_(height), colour_(static_cast<std::size_t>(width) * height, fill), alpha_(colour_.size(), 1.0f) {}

void Layer::blend(int x, int y, Colour c, float a) { blendPremultiplied(x, y, c * a, a); }

void Layer::blendPremultiplied(int x, int y, Colour pc, float a) {
  // Zero coverage is dropped even when the colour is not black, so a pure additive glow cannot be
  // painted this way.
  if (!inside(x, y) || a <= 0.0f) return;
  const std::size_t i = index(x, y);
  const float keep = 1.0f - std::min(a, 1.0f);
  colour_[i] = pc + colour_[i] * keep;
  alpha_[i] = std::min(a + alpha_[i] * keep, 1.0f);
}

void Layer::set(int x, int y, Colour c, float a) {
  if (!inside(x, y)) return;
  colour_[index(x, y)] = c * a;
  alpha_[index(x, y)] = a;
}

// Unlike set and the blends, this does no bounds check; the caller must pass a pixel inside the
// layer.
Colour Layer::colour(int x, int y) const {
  const float a = alpha_[index(x, y)];
  return a > 0.0f ? colour_[index(x, y)] * (1.0f / a) : Colour{};
}

void Layer::draw(const Layer& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const float a = src.coverage(x, y) * opacity;
      if (a > 0.0f) blendPremultiplied(x + dx, y + dy, src.premultiplied(x, y) * opacity, a);
    }
}

float distanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float wx = px - ax, wy = py - ay;
  const float len2 = vx * vx + vy * vy;
  // A segment of zero length is treated as its start point, which avoids dividing by zero.
  const float t = len2 > 0.0f ? saturate((wx * vx + wy * vy) / len2) : 0.0f;
  const float dx = wx - vx * t, dy = wy - vy * t;
  return std::sqrt(dx * dx + dy * dy);
}

float roundedBoxDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
  // With half width 10, half height 5 and radius 2, a point 11 right of the centre gives qx = 3
  // and qy = -3, so the distance is 3 + 0 - 2 = 1.
  const float qx = std::fabs(px - cx) - halfW + radius;
  const float qy = std::fabs(py - cy) - halfH + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float ellipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
  const float x = (px - cx) / rx, y = (py - cy) / ry;
  const float k = std::sqrt(x * x + y * y);
  // First-order estimate: the value of the implicit function over its gradient length.
  const float gx = x / rx, gy = y / ry;
  const float g = std::sqrt(gx * gx + gy * gy);
  // The gradient vanishes at the centre, so the distance to the nearest rim is returned directly.
  if (g < 1e-6f) return -std::min(rx, ry);
  return (k - 1.0f) * k / g;
}

float polygonDistance(const std::vector<Point>& poly, float px, float py) {
  float best = 1e9f;
  bool inside = false;
  // j trails i and starts at the last point, which closes the outline.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point a = poly[j], b = poly[i];
    best = std::min(best, distanceToSegment(px, py, a.x, a.y, b.x, b.y));
    // The strict comparison on both ends counts a shared corner once and skips horizontal edges,
    // so the division never sees a zero height.
    if ((b.y > py) != (a.y > py) && px < (a.x - b.x) * (py - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside ? -best : best;
}

namespace {
std::uint32_t mixBits(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}
float lattice(int x, int y, std::uint32_t seed) {
  return hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
}
}  // namespace

float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const std::uint32_t h = mixBits(a * 0x9E3779B1U ^ mixBits(b * 0x85EBCA77U ^ mixBits(c + 0x27D4EB2FU)));
  // The top 24 bits fit a float exactly, which keeps the result strictly below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float valueNoise(float x, float y, std::uint32_t seed) {
  // Floor rather than truncation keeps the cells continuous across negative coordinates.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return mixf(mixf(a, b, tx), mixf(c, d, tx), ty);
}

float fractalNoise(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101U) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    // The shift keeps the octaves' lattices from lining up at the origin.
    x = x * 2.03f + 17.1f;
    y = y * 2.03f + 5.3f;
  }
  // Dividing by the summed amplitudes, 1.75 for three octaves, restores the 0..1 range; at least
  // one octave is required.
  return sum / total;
}

Picture toOpaquePicture(const Layer& layer) {
  Picture picture(layer.width(), layer.height());
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) picture.setPixel(x, y, toRgb(layer.premultiplied(x, y)));
  return picture;
}

Picture toSpritePicture(const Layer& layer, float minCoverage, int minChannel) {
  Picture picture(layer.width(), layer.height());
  const auto floor8 = static_cast<std::uint8_t>(minChannel);
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) {
      if (layer.coverage(x, y) < minCoverage) continue;
      Rgb c = toRgb(layer.premultiplied(x, y));
      // A half-covered (200, 2, 0) arrives as (100, 1, 0) and leaves as (100, 2, 2) with the
      // default floor.
      c.r = std::max(c.r, floor8);
      c.g = std::max(c.g, floor8);
      c.b = std::max(c.b, floor8);
      picture.setPixel(x, y, c);
    }
  return picture;
}

// Black pixels are copied too, so a sprite's transparent parts overwrite what the sheet held.
void placePicture(Picture& sheet, const Picture& part, int x, int y) {
  for (int j = 0; j < part.height(); ++j)
    for (int i = 0; i < part.width(); ++i)
      if (x + i >= 0 && y + j >= 0 && x + i < sheet.width() && y + j < sheet.height())
        sheet.setPixel(x + i, y + j, part.pixel(i, j));
}

Rgb recolourPixel(Rgb c, int rule) { return tavo::recolour(c, rule); }

// Rule 0 returns the colour untouched, keeping fractions and values above 255; other rules clamp
// and round it first.
Colour recolour(Colour c, int rule) { return rule == 0 ? c : toColour(recolourPixel(toRgb(c), rule)); }

}  // namespace tavo::art
