// BITMAP_BONUSY: the twenty 92 × 30 buttons of the bonus bar. The icon sits on the left, within
// x 2 … 48; the right part, from x 50 to the button's rim, is a dark well where the game writes
// the count in white, right-aligned to end at x 88 (the widest, "X100", starts at about x 58).
#include "art/picture_balls.h"
#include "art/picture_font.h"
#include "art/picture_parts.h"

namespace tavo::art {

namespace {

constexpr int kW = 92, kH = 30;
constexpr float kRadius = 7.0f;
constexpr float kWellLeft = 50.0f, kWellTop = 3.0f, kWellBottom = 27.0f;

void drawButtonFace(Layer& layer, bool armed) {
  const float cx = kW / 2.0f, cy = kH / 2.0f;
  paintSampled(layer, 0, 0, kW, kH, 3, [&](float x, float y) -> Rgba {
    const float d = roundedBoxDistance(x, y, cx, cy, kW / 2.0f - 0.5f, kH / 2.0f - 0.5f, kRadius);
    if (d > 0.0f) return {};
    const float v = y / kH;
    Colour c = armed ? mix(Colour{112, 76, 28}, Colour{58, 30, 12}, v) : mix(Colour{66, 78, 140}, Colour{28, 32, 78}, v);
    // A soft gloss over the upper half.
    c = mix(c, Colour{255, 255, 255}, 0.12f * (1.0f - smoothstep(0.0f, 0.5f, v)));
    // Bevel: a light upper edge and a dark lower edge, then the outline.
    if (d > -3.0f) {
      const float k = 1.0f - (-d) / 3.0f;
      const bool upper = y < cy - (x - cx) * 0.12f;
      c = upper ? mix(c, armed ? Colour{255, 226, 120} : Colour{170, 186, 240}, 0.55f * k)
                : mix(c, Colour{10, 10, 26}, 0.45f * k);
    }
    if (armed && d > -1.8f && d <= -0.9f) c = Colour{255, 214, 80};
    if (d > -0.9f) c = armed ? Colour{120, 64, 10} : Colour{14, 16, 40};
    return {c, 1};
  });
  // The well for the count: it reaches the button's outline on the right, so that the longest
  // count has room on both sides.
  const float wellCx = (kWellLeft + kW) * 0.5f, wellCy = (kWellTop + kWellBottom) * 0.5f;
  const float wellHalfW = (kW - kWellLeft) * 0.5f, wellHalfH = (kWellBottom - kWellTop) * 0.5f;
  paintSampled(layer, toInt(kWellLeft), toInt(kWellTop), kW, toInt(kWellBottom) + 1, 3, [&](float x, float y) -> Rgba {
    // Negative inside the button's outline.
    const float rim = roundedBoxDistance(x, y, cx, cy, kW / 2.0f - 0.5f, kH / 2.0f - 0.5f, kRadius) + 0.9f;
    const float d = std::max(roundedBoxDistance(x, y, wellCx, wellCy, wellHalfW, wellHalfH, 5.0f), rim);
    if (d > 0.0f) return {};
    Colour c = armed ? Colour{34, 16, 6} : Colour{10, 12, 30};
    // Inner shadow along the top and the left, a faint light along the bottom lip.
    if (d > -1.5f && rim < -0.5f) {
      const bool shaded = y < wellCy + 4.0f && (y < wellCy - 4.0f || x < kWellLeft + 3.0f);
      c = shaded ? c * 0.6f : mix(c, armed ? Colour{190, 120, 40} : Colour{96, 108, 170}, 0.6f);
    }
    return {c, 1};
  });
}

void drawSmallBall(Layer& layer, float cx, float cy, float r, int colour, bool face = false) {
  BallSpec b;
  b.cx = cx;
  b.cy = cy;
  b.radius = r;
  b.colourRule = colour;
  b.face = face;
  drawBall(layer, b);
}

void drawJokerBall(Layer& layer, float cx, float cy, float r) {
  BallSpec b;
  b.cx = cx;
  b.cy = cy;
  b.radius = r;
  b.body = BallBody::Pearl;
  drawBall(layer, b);
}

void drawCross(Layer& layer, float cx, float cy, float size, float halfWidth) {
  const std::vector<Segment> x = {{cx - size, cy - size, cx + size, cy + size}, {cx - size, cy + size, cx + size, cy - size}};
  strokeSegments(layer, x, halfWidth + 1.0f, Colour{60, 6, 10});
  strokeSegments(layer, x, halfWidth, [&](float px, float py) {
    return mix(Colour{255, 120, 110}, Colour{210, 24, 30}, saturate((py - (cy - size)) / (2 * size) + 0.15f * (px - cx) / size));
  });
}

// An arrow along the points, with its head at the last one.
void drawArrow(Layer& layer, const std::vector<Point>& points, float halfWidth, Colour colour) {
  const Point a = points[points.size() - 2], b = points.back();
  const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
  const float ux = dx / len, uy = dy / len;
  const float head = halfWidth * 3.2f;
  std::vector<Segment> shaft;
  for (std::size_t i = 1; i < points.size(); ++i) {
    Point q = points[i];
    if (i + 1 == points.size()) q = {b.x - ux * head * 0.8f, b.y - uy * head * 0.8f};
    shaft.push_back({points[i - 1].x, points[i - 1].y, q.x, q.y});
  }
  const std::vector<Point> tri = {{b.x + ux * 0.6f, b.y + uy * 0.6f},
                                  {b.x - ux * head - uy * head * 0.75f, b.y - uy * head + ux * head * 0.75f},
                                  {b.x - ux * head + uy * head * 0.75f, b.y - uy * head - ux * head * 0.75f}};
  auto drawHead = [&](float grow, Colour c) {
    paintSampled(layer, toInt(b.x - head - 3), toInt(b.y - head - 3), toInt(b.x + head + 4), toInt(b.y + head + 4), 3,
                 [&](float x, float y) -> Rgba { return {c, polygonDistance(tri, x, y) < grow ? 1.0f : 0.0f}; });
  };
  strokeSegments(layer, shaft, halfWidth + 1.0f, Colour{16, 18, 36});
  drawHead(1.0f, Colour{16, 18, 36});
  strokeSegments(layer, shaft, halfWidth, colour);
  drawHead(0.0f, colour);
}

void drawSign(Layer& layer, const char* text, float centreX, float capTop, float capHeight, float halfWidth, Colour top,
              Colour bottom) {
  LabelStyle s;
  s.capHeight = capHeight;
  s.halfWidth = halfWidth;
  s.outline = 1.2f;
  s.outlineColour = {14, 10, 24};
  s.shadow = 1.0f;
  s.fill = [=](float, float y) { return mix(top, bottom, saturate((y - capTop) / capHeight)); };
  drawLabel(layer, text, centreX, capTop, s);
}

constexpr Colour kGoldTop{255, 248, 170}, kGoldBottom{250, 170, 30};

Layer drawButton(int pattern) {
  const bool armed = pattern == 4 || pattern == 6 || pattern == 19;
  Layer layer(kW, kH);
  drawButtonFace(layer, armed);
  switch (pattern) {
    case 0:  // new preview
      drawSmallBall(layer, 11.0f, 17.0f, 7.0f, 2);
      drawSmallBall(layer, 24.5f, 13.5f, 7.0f, 1);
      drawSign(layer, "?", 40.5f, 5.0f, 19.0f, 2.0f, kGoldTop, kGoldBottom);
      break;
    case 1:  // triple points
      drawSign(layer, "x3", 26.0f, 5.5f, 19.0f, 2.3f, kGoldTop, kGoldBottom);
      break;
    case 2:  // shorter lines
      drawSmallBall(layer, 9.5f, 15.0f, 5.8f, 4);
      drawSmallBall(layer, 21.0f, 15.0f, 5.8f, 4);
      drawSign(layer, "-1", 36.5f, 6.0f, 17.0f, 2.0f, Colour{200, 255, 210}, Colour{60, 210, 110});
      break;
    case 3:
    case 4:  // remove a ball
      drawSmallBall(layer, 25.0f, 15.0f, 11.0f, 1, true);
      drawCross(layer, 25.0f, 15.0f, 9.0f, 1.5f);
      break;
    case 5:
    case 6:  // place a joker
      drawJokerBall(layer, 25.0f, 15.0f, 11.5f);
      break;
    case 17:  // cancel the next balls
      drawSmallBall(layer, 8.5f, 15.0f, 5.5f, 0);
      drawSmallBall(layer, 19.0f, 15.0f, 5.5f, 5);
      drawArrow(layer, {{26.0f, 15.0f}, {35.5f, 15.0f}}, 1.5f, Colour{230, 236, 255});
      drawCross(layer, 42.0f, 15.0f, 4.3f, 1.7f);
      break;
    case 18:
    case 19:  // swap two pieces
      drawSmallBall(layer, 10.0f, 15.0f, 7.5f, 0);
      drawSmallBall(layer, 40.0f, 15.0f, 7.5f, 2);
      drawArrow(layer, {{18.5f, 9.5f}, {25.0f, 6.8f}, {32.0f, 9.0f}}, 1.3f, Colour{255, 236, 140});
      drawArrow(layer, {{31.5f, 20.5f}, {25.0f, 23.2f}, {18.0f, 21.0f}}, 1.3f, Colour{255, 236, 140});
      break;
    default:  // 7 … 16: remove a colour
      if (pattern >= 7 && pattern <= 16) {
        const int colour = pattern - 7;
        for (int i = 0; i < 3; ++i) drawSmallBall(layer, 10.0f + 14.5f * toF(i), 15.0f, 6.5f, colour);
        const std::vector<Segment> strike = {{5.0f, 23.5f, 44.0f, 6.5f}};
        strokeSegments(layer, strike, 3.0f, Colour{60, 6, 10});
        strokeSegments(layer, strike, 2.0f, Colour{232, 36, 40});
      }
      break;
  }
  return layer;
}

}  // namespace

Picture drawBonusButtons() {
  Picture sheet(kW, kH * 20);
  for (int p = 0; p < 20; ++p) placePicture(sheet, toSpritePicture(drawButton(p), 0.5f), 0, kH * p);
  return sheet;
}

}  // namespace tavo::art
