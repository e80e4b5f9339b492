#pragma once
// Shared drawing helpers of the picture generator: a floating-point layer with coverage,
// supersampled and distance-based painting, noise, and the conversion to 24-bit pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace tavo::art {

constexpr float kPi = 3.14159265358979f;

inline float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float saturate(float v) { return clampf(v, 0.0f, 1.0f); }
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float v) {
  const float t = saturate((v - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
inline int toInt(float v) { return static_cast<int>(std::floor(v)); }
inline float toF(int v) { return static_cast<float>(v); }

// A colour with channels on the 0..255 scale.
struct Colour {
  float r = 0, g = 0, b = 0;
};
inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Colour operator-(Colour a, Colour b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Colour operator*(Colour a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Colour operator*(Colour a, Colour b) { return {a.r * b.r / 255.0f, a.g * b.g / 255.0f, a.b * b.b / 255.0f}; }
inline Colour mix(Colour a, Colour b, float t) { return a + (b - a) * t; }
inline Colour grey(float v) { return {v, v, v}; }
inline float luminance(Colour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
Colour toColour(Rgb c);
Rgb toRgb(Colour c);

// A straight (not premultiplied) colour with its coverage 0..1.
struct Rgba {
  Colour c;
  float a = 0;
};

// Puts `top` over `bottom`, both straight.
inline Rgba over(Rgba top, Rgba bottom) {
  const float a = top.a + bottom.a * (1.0f - top.a);
  if (a <= 0.0f) return {};
  const Colour c = (top.c * top.a + bottom.c * (bottom.a * (1.0f - top.a))) * (1.0f / a);
  return {c, a};
}

// A picture being drawn: premultiplied colour and coverage per pixel.
class Layer {
 public:
  Layer(int width, int height);
  Layer(int width, int height, Colour fill);  // opaque

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Straight colour c with coverage a over the pixel.
  void blend(int x, int y, Colour c, float a);
  void blendPremultiplied(int x, int y, Colour pc, float a);
  void set(int x, int y, Colour c, float a = 1.0f);
  Colour premultiplied(int x, int y) const { return colour_[index(x, y)]; }
  Colour colour(int x, int y) const;  // straight
  float coverage(int x, int y) const { return alpha_[index(x, y)]; }

  // Composites `src` over this layer with its top-left corner at (dx, dy).
  void draw(const Layer& src, int dx, int dy, float opacity = 1.0f);

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_, height_;
  std::vector<Colour> colour_;
  std::vector<float> alpha_;
};

// Paints the pixels x0..x1-1, y0..y1-1 (clipped) with n×n samples of f(x, y) → Rgba per pixel;
// pixel (i, j) covers [i, i+1) × [j, j+1).
template <class F>
void paintSampled(Layer& layer, int x0, int y0, int x1, int y1, int n, F&& f) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, layer.width());
  y1 = std::min(y1, layer.height());
  const float step = 1.0f / toF(n);
  const float weight = 1.0f / toF(n * n);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Colour sum;
      float alpha = 0;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          const Rgba s = f(toF(x) + (toF(i) + 0.5f) * step, toF(y) + (toF(j) + 0.5f) * step);
          if (s.a <= 0.0f) continue;
          sum = sum + s.c * s.a;
          alpha += s.a;
        }
      }
      if (alpha > 0.0f) layer.blendPremultiplied(x, y, sum * weight, alpha * weight);
    }
  }
}

// Paints with one evaluation per pixel centre; f returns its own coverage (for example from a
// signed distance, see coverageFromDistance).
template <class F>
void paintPixels(Layer& layer, int x0, int y0, int x1, int y1, F&& f) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, layer.width());
  y1 = std::min(y1, layer.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgba s = f(toF(x) + 0.5f, toF(y) + 0.5f);
      if (s.a > 0.0f) layer.blend(x, y, s.c, std::min(s.a, 1.0f));
    }
}

// Coverage of a pixel whose centre lies at signed distance d (negative inside) from an edge.
inline float coverageFromDistance(float d) { return saturate(0.5f - d); }

// Signed distances.
float distanceToSegment(float px, float py, float ax, float ay, float bx, float by);
float roundedBoxDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius);
float ellipseDistance(float px, float py, float cx, float cy, float rx, float ry);  // approximate

// A closed polygon: signed distance (negative inside, even-odd rule).
struct Point {
  float x = 0, y = 0;
};
float polygonDistance(const std::vector<Point>& poly, float px, float py);

// Smooth value noise in 0..1, and its fractal sum over octaves (also 0..1).
float valueNoise(float x, float y, std::uint32_t seed);
float fractalNoise(float x, float y, int octaves, std::uint32_t seed);
// A hash of integers to 0..1, for scattered details.
float hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

// The layer as an opaque picture.
Picture toOpaquePicture(const Layer& layer);
// The layer as a transparent sprite: pixels with coverage below minCoverage become exactly black
// (transparent), the others keep their colour blended toward black by their coverage, with every
// channel raised to at least minChannel so that no drawn pixel is black.
Picture toSpritePicture(const Layer& layer, float minCoverage = 0.2f, int minChannel = 2);
// Copies `part` into `sheet` with its top-left corner at (x, y).
void placePicture(Picture& sheet, const Picture& part, int x, int y);

// The ball colour variants that the game derives from the red master sheet, pixel by pixel:
// 0 red, 1 green, 2 blue, 3 magenta, 4 yellow, 5 cyan, 6 white, 7 orange, 8 mid grey, 9 dark grey.
Rgb recolourPixel(Rgb c, int rule);
Colour recolour(Colour c, int rule);

}  // namespace tavo::art
