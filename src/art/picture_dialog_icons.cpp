// BITMAP_UWAGA and BITMAP_PYTANIE: the 32 × 32 icons of the message boxes, a yellow warning
// triangle with "!" and a blue speech bubble with "?". Exactly black is transparent.
#include "art/picture_font.h"
#include "art/picture_parts.h"

namespace tavo::art {

namespace {

constexpr float kMinCoverage = 0.45f;

Layer drawWarning() {
  Layer layer(32, 32);
  // A triangle with well rounded corners: the distance to a smaller one, less the rounding.
  const float round = 3.0f;
  const std::vector<Point> inner = {{16.0f, 1.5f + round}, {31.0f - round, 30.0f - round}, {1.0f + round, 30.0f - round}};
  paintSampled(layer, 0, 0, 32, 32, 4, [&](float x, float y) -> Rgba {
    const float d = polygonDistance(inner, x, y) - round;
    if (d > 0.0f) return {};
    if (d > -1.1f) return {Colour{74, 46, 6}, 1};
    const float t = saturate((y - 3.0f) / 26.0f);
    Colour c = mix(Colour{255, 236, 120}, Colour{248, 178, 18}, t);
    // A light inner edge along the top, a deeper one along the bottom.
    if (d > -2.4f) c = y < 27.0f ? mix(c, Colour{255, 250, 206}, 0.65f) : mix(c, Colour{206, 128, 8}, 0.6f);
    return {c, 1};
  });
  // The "!": a bar narrowing downwards and a dot.
  const std::vector<Point> bar = {{14.3f, 10.6f}, {17.7f, 10.6f}, {16.8f, 20.8f}, {15.2f, 20.8f}};
  paintSampled(layer, 10, 7, 22, 29, 4, [&](float x, float y) -> Rgba {
    const float d = std::min(polygonDistance(bar, x, y) - 0.8f, std::hypot(x - 16.0f, y - 24.9f) - 1.9f);
    return d < 0.0f ? Rgba{Colour{36, 26, 14}, 1} : Rgba{};
  });
  return layer;
}

Layer drawQuestion() {
  Layer layer(32, 32);
  const float cx = 16.5f, cy = 14.5f, r = 13.2f;
  // The bubble's tail points down to the left.
  const std::vector<Point> tail = {{5.6f, 19.0f}, {2.2f, 30.4f}, {14.0f, 25.6f}};
  paintSampled(layer, 0, 0, 32, 32, 4, [&](float x, float y) -> Rgba {
    const float d = std::min(std::hypot(x - cx, y - cy) - r, polygonDistance(tail, x, y) + 0.2f);
    if (d > 0.0f) return {};
    if (d > -1.1f) return {Colour{10, 30, 96}, 1};
    // Lit from the top left, deepening toward the lower right.
    const float t = saturate(((x - cx) * 0.45f + (y - cy) * 0.9f) / (1.5f * r) + 0.5f);
    Colour c = mix(Colour{128, 192, 255}, Colour{18, 70, 196}, t);
    if (d > -2.4f) c = mix(c, t < 0.5f ? Colour{206, 232, 255} : Colour{12, 44, 140}, 0.55f);
    // A glossy cap over the upper part.
    const float gx = (x - cx + 1.0f) / (r * 0.78f), gy = (y - cy + r * 0.5f) / (r * 0.42f);
    const float g = gx * gx + gy * gy;
    if (g < 1.0f) c = mix(c, Colour{255, 255, 255}, 0.38f * (1.0f - smoothstep(0.4f, 1.0f, g)));
    return {c, 1};
  });
  // The "?": a hook and a dot, white with a dark blue shadow.
  const TextShape q = layoutText("?", 0, 0, 15.0f);
  std::vector<Segment> hook;
  for (const Segment& s : q.segments) {
    // The font's dot is a zero-length stroke; it is drawn bigger below.
    if (s.ax == s.bx && s.ay == s.by) continue;
    hook.push_back({s.ax + cx - q.width * 0.5f, s.ay + 5.5f, s.bx + cx - q.width * 0.5f, s.by + 5.5f});
  }
  std::vector<Segment> shadow = hook;
  for (Segment& s : shadow) s = {s.ax + 0.9f, s.ay + 1.1f, s.bx + 0.9f, s.by + 1.1f};
  const float dotY = 5.5f + 9.8f * 1.5f;
  strokeSegments(layer, shadow, 2.2f, Colour{8, 30, 100}, 0.8f);
  strokeSegments(layer, {{cx + 0.9f, dotY + 1.1f, cx + 0.9f, dotY + 1.1f}}, 2.1f, Colour{8, 30, 100}, 0.8f);
  strokeSegments(layer, hook, 2.1f, Colour{255, 255, 255});
  strokeSegments(layer, {{cx, dotY, cx, dotY}}, 2.0f, Colour{255, 255, 255});
  return layer;
}

}  // namespace

Picture drawWarningIcon() { return toSpritePicture(drawWarning(), kMinCoverage); }
Picture drawQuestionIcon() { return toSpritePicture(drawQuestion(), kMinCoverage); }

}  // namespace tavo::art
