// BITMAP_BOMBA: 44 frames of 40 × 40. 0 … 21 the bomb grows from a dot, 22 it rests with its
// fuse burning, 23 … 43 it bursts into a fireball that burns down to nothing. The middle of the
// explosion doubles as the flames on the squares around a blast.
#include "art/picture_font.h"
#include "art/picture_parts.h"

namespace tavo::art {

namespace {

constexpr float kBodyX = 19.0f, kBodyY = 23.5f, kBodyR = 13.2f;

// The fuse as a curve from the cap to the spark.
Point fusePoint(float t) {
  const Point a{28.0f, 11.0f}, c{30.5f, 3.5f}, b{35.0f, 5.5f};
  const float u = 1.0f - t;
  return {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y};
}

// The bomb at rest, drawn at `scale` about its middle; heat 0..1 makes it glow before it bursts.
void drawBomb(Layer& layer, float scale, float heat, int flicker, bool spark) {
  if (scale <= 0.01f) return;
  const float ox = 20.0f, oy = 22.0f;
  auto toShape = [&](float x, float y) { return Point{ox + (x - ox) / scale, oy + (y - oy) / scale}; };
  // Fuse: a twisted cord.
  std::vector<Segment> fuse;
  for (int i = 0; i < 8; ++i) {
    const Point p = fusePoint(toF(i) / 8.0f), q = fusePoint(toF(i + 1) / 8.0f);
    fuse.push_back({ox + (p.x - ox) * scale, oy + (p.y - oy) * scale, ox + (q.x - ox) * scale, oy + (q.y - oy) * scale});
  }
  strokeSegments(layer, fuse, 1.3f * scale, [&](float x, float y) {
    const Point p = toShape(x, y);
    const float twist = 0.5f + 0.5f * std::sin((p.x + p.y) * 2.2f);
    return mix(Colour{120, 92, 60}, Colour{196, 164, 112}, twist);
  });
  const int bx0 = toInt(ox - 22 * scale), bx1 = toInt(ox + 22 * scale) + 2;
  paintSampled(layer, bx0, toInt(oy - 22 * scale), bx1, toInt(oy + 22 * scale) + 2, 4, [&](float sx, float sy) -> Rgba {
    const Point p = toShape(sx, sy);
    // The cap on top of the body, tilted toward the fuse.
    {
      const float ca = std::cos(0.72f), sa = std::sin(0.72f);
      const float dx = p.x - 26.2f, dy = p.y - 12.6f;
      const float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
      const float d = roundedBoxDistance(u, v, 0, 0, 3.6f, 2.6f, 0.8f);
      if (d < 0.0f) {
        const float shine = 0.5f + 0.5f * std::cos((v + 1.0f) * 1.1f);
        Colour c = mix(Colour{70, 72, 84}, Colour{200, 204, 216}, shine * 0.8f);
        if (d > -0.7f) c = c * 0.55f;
        return {mix(c, Colour{255, 140, 60}, heat * 0.6f), 1};
      }
    }
    const float x = (p.x - kBodyX) / kBodyR, y = (p.y - kBodyY) / kBodyR;
    const float r2 = x * x + y * y;
    if (r2 >= 1.0f) return {};
    const float z = std::sqrt(1.0f - r2);
    const float lam = std::max(0.0f, -0.5f * x - 0.62f * y + 0.6f * z);
    Colour c = Colour{58, 62, 76} * (0.45f + 0.95f * lam);
    // Cold blue light from the lower right, a glint and the metal's sheen.
    c = c + Colour{40, 60, 90} * (std::pow(1.0f - z, 2.0f) * std::max(0.0f, 0.6f * x + 0.7f * y));
    const float hx = x + 0.42f, hy = y + 0.45f;
    const float hl = 1.0f - smoothstep(0.3f, 1.0f, (hx * hx) / 0.05f + (hy * hy) / 0.02f);
    c = mix(c, Colour{235, 240, 255}, 0.85f * hl);
    const float gloss = std::pow(std::max(0.0f, -0.3f * x - 0.36f * y + 0.88f * z), 30.0f);
    c = mix(c, Colour{180, 190, 220}, 0.5f * gloss);
    // A rivet band round the middle.
    const float band = std::fabs(y * 0.6f + x * 0.15f - 0.05f);
    if (band < 0.07f) c = c * (band < 0.035f ? 1.25f : 0.7f);
    // Heat glow before the burst.
    c = mix(c, mix(Colour{255, 90, 30}, Colour{255, 230, 140}, heat), heat * (0.5f + 0.5f * z));
    const float w = 1.0f / (kBodyR * scale);
    c = c * (1.0f - 0.55f * smoothstep(1.0f - 1.6f * w, 1.0f - 0.4f * w, std::sqrt(r2)));
    return {c, 1};
  });
  if (!spark) return;
  // The spark at the end of the fuse: a hot core in a glow, with flickering rays.
  const Point tip = fusePoint(1.0f);
  const float cx = ox + (tip.x - ox) * scale, cy = oy + (tip.y - oy) * scale;
  const float k = std::max(scale, 0.4f);
  std::vector<Segment> rays;
  for (int r = 0; r < 7; ++r) {
    const float a = (toF(r) * 51.4f + toF(flicker) * 23.0f) * kPi / 180.0f;
    const float len = k * (3.2f + 3.0f * hash01(static_cast<std::uint32_t>(flicker), static_cast<std::uint32_t>(r), 5));
    rays.push_back({cx + std::cos(a) * 1.2f * k, cy + std::sin(a) * 1.2f * k, cx + std::cos(a) * len, cy + std::sin(a) * len});
  }
  paintPixels(layer, toInt(cx - 6), toInt(cy - 6), toInt(cx + 7), toInt(cy + 7), [&](float x, float y) -> Rgba {
    const float r2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (k * k);
    return {Colour{255, 170, 50}, 0.9f * std::exp(-r2 / 5.0f)};
  });
  strokeSegments(layer, rays, 0.5f * k, Colour{255, 226, 110});
  paintPixels(layer, toInt(cx - 3), toInt(cy - 3), toInt(cx + 4), toInt(cy + 4), [&](float x, float y) -> Rgba {
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return {Colour{255, 255, 236}, coverageFromDistance(d - 1.8f * k)};
  });
}

// Fire: j = 1 … 21 frames after the bomb was at rest.
void drawBlast(Layer& layer, int j) {
  const float t = toF(j);
  const float radius = std::min(16.5f, 8.0f + 3.0f * t);
  const float intensity = j <= 9 ? 1.0f : std::max(0.0f, 1.0f - (t - 9.0f) / 12.5f);
  const float cy = 23.0f - 0.2f * t;
  const float threshold = 0.08f + 0.8f * (1.0f - intensity);
  const Colour kRamp[] = {{64, 44, 52}, {150, 36, 22}, {226, 82, 20}, {252, 158, 34}, {255, 224, 96}, {255, 252, 220}};
  paintSampled(layer, 0, 0, 40, 40, 3, [&](float x, float y) -> Rgba {
    // Taller above the middle: the flames lick upwards.
    const float dx = (x - 20.0f) / radius, dy = (y - cy) / (radius * (y < cy ? 1.3f : 0.95f));
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 1.2f) return {};
    const float n = fractalNoise(x / 5.5f + t * 0.11f, y / 9.0f + t * 0.5f, 3, 97);
    const float m = fractalNoise(x / 3.0f - t * 0.2f, y / 3.5f + t * 0.8f, 2, 101);
    const float tongues = 0.5f + 0.5f * std::sin(x * 0.9f + n * 6.0f + t * 0.7f);
    const float density = 1.15f * (1.0f - r * r) + (n - 0.5f) * 0.9f + (m - 0.5f) * 0.3f +
                          0.35f * std::max(0.0f, -dy) * (tongues - 0.5f);
    const float over = density - threshold;
    if (over <= 0.0f) return {};
    float heat = saturate(over / (1.2f - threshold * 0.6f)) * (0.35f + 0.65f * intensity);
    if (j <= 3) heat = std::min(1.0f, heat + 0.5f - 0.15f * t);  // the first flash is white hot
    const float pos = heat * 5.0f;
    const int k = std::min(4, static_cast<int>(pos));
    const Colour c = mix(kRamp[k], kRamp[k + 1], pos - toF(k));
    return {c, smoothstep(0.0f, 0.1f, over) * (1.0f - smoothstep(1.05f, 1.2f, r))};
  });
  // Shards of the shell fly out during the first frames.
  if (j >= 1 && j <= 7) {
    for (int s = 0; s < 7; ++s) {
      const float a = (toF(s) * 51.0f + 20.0f) * kPi / 180.0f;
      const float d = 8.0f + 2.4f * t;
      const float px = 20.0f + std::cos(a) * d, py = 21.0f + std::sin(a) * d;
      const float size = 1.8f - 0.18f * t;
      paintPixels(layer, toInt(px - 3), toInt(py - 3), toInt(px + 4), toInt(py + 4), [&](float x, float y) -> Rgba {
        const float dd = std::max(std::fabs(x - px) * 0.8f + std::fabs(y - py) * 0.5f, std::fabs(y - py));
        return {mix(Colour{70, 72, 86}, Colour{255, 150, 60}, 0.3f), coverageFromDistance(dd - size)};
      });
    }
  }
}

}  // namespace

Picture drawBombs() {
  Picture sheet(40, 40 * 44);
  for (int p = 0; p < 44; ++p) {
    Layer frame(40, 40);
    if (p <= 22) {
      const float t = toF(p + 1) / 22.0f;
      const float grow = p >= 21 ? 1.0f : 1.0f - (1.0f - t) * (1.0f - t) * (1.0f + 1.4f * t);
      drawBomb(frame, std::max(0.06f, grow), 0.0f, p, p >= 4);
    } else {
      const int j = p - 22;
      if (j <= 2) drawBomb(frame, 1.0f + 0.04f * toF(j), 0.5f * toF(j), p, false);
      drawBlast(frame, j);
    }
    placePicture(sheet, toSpritePicture(frame), 0, 40 * p);
  }
  return sheet;
}

}  // namespace tavo::art
