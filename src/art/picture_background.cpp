// BITMAP_TLO: the playing screen's background, 640 × 480. Left: the score box and the eight
// sockets of the bonus bar with a column of balls; middle: the stone field under the board
// (at most x 136 … 575, y 19 … 458); right: the preview column (x 587 … 630, y 19 … 238) and
// the streak channel (x 593 … 625, y 263 … 458) with its scale; bottom: the calm strip
// y 462 … 478 of the commentary. The labels are in the words' language. The board's frame keeps one margin round the largest board on
// all four sides; its bottom edge reaches the top three rows of the strip, above the letters.
#include <string>

#include "art/picture_balls.h"
#include "art/picture_font.h"
#include "art/picture_parts.h"

namespace tavo::art {

namespace {

// Boxes by their pixel edges: a box covers x0 … x1, y0 … y1 (exclusive ends).
struct Box {
  float x0, y0, x1, y1;
};
constexpr Box kScoreColumn{4, 4, 127, 458};
// The board's frame round the largest board, x 136 … 575, y 19 … 458, with a margin of 6 pixels
// on every side: a 3-pixel rim and 3 pixels of stone.
constexpr Box kBoardFrame{130, 13, 582, 465};
constexpr int kStoneLeft = 133, kStoneTop = 16, kStoneRight = 579, kStoneBottom = 462;  // right, bottom excluded
constexpr Box kPreviewBox{583, 14, 636, 244};
constexpr Box kStreakBox{588, 259, 630, 462};
constexpr Box kCommentStrip{0, 462, 640, 480};
constexpr Box kPanels[] = {kScoreColumn, kBoardFrame, kPreviewBox, kStreakBox, kCommentStrip};

// A box with rounded corners and a bevel: raised (light top left) or sunk (dark top left).
void drawBox(Layer& layer, Box box, float radius, Colour top, Colour bottom, bool raised, float bevel,
             float bevelStrength = 0.35f) {
  const float x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
  paintSampled(layer, toInt(x0), toInt(y0), toInt(x1) + 1, toInt(y1) + 1, 3, [&](float x, float y) -> Rgba {
    const float d = roundedBoxDistance(x, y, cx, cy, hw, hh, radius);
    if (d > 0.0f) return {};
    Colour c = mix(top, bottom, saturate((y - y0) / (y1 - y0)));
    if (d > -bevel) {
      const float k = 1.0f - (-d) / bevel;
      // Which side of the box the point is nearest to decides light or shade.
      const float towardTopLeft = (cx - x) / hw + (cy - y) / hh;
      const bool light = (towardTopLeft > 0.0f) == raised;
      c = light ? mix(c, Colour{255, 255, 255}, bevelStrength * k) : mix(c, Colour{0, 0, 8}, bevelStrength * 1.3f * k);
    }
    if (d > -0.8f) c = c * 0.55f;
    return {c, 1};
  });
}

Colour backdrop(int x, int y) {
  const float fx = toF(x), fy = toF(y);
  Colour c = mix(Colour{44, 40, 104}, Colour{20, 18, 52}, fy / 480.0f);
  // A soft glow behind the board and faint cloudy texture.
  const float gx = (fx - 356.0f) / 420.0f, gy = (fy - 200.0f) / 360.0f;
  c = c * (1.12f - 0.3f * std::min(1.0f, gx * gx + gy * gy));
  c = c * (0.93f + 0.14f * fractalNoise(fx / 60.0f, fy / 60.0f, 4, 211));
  return c;
}

// True when a circle of radius r round (cx, cy) stays clear of every panel.
bool clearOfPanels(float cx, float cy, float r) {
  for (const Box& b : kPanels) {
    const float dx = std::max({b.x0 - cx, 0.0f, cx - b.x1}), dy = std::max({b.y0 - cy, 0.0f, cy - b.y1});
    if (dx * dx + dy * dy < r * r) return false;
  }
  return true;
}

void drawBackdrop(Layer& layer) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) layer.set(x, y, backdrop(x, y));
  // Faint rings, like out-of-focus balls, only where no panel would cut one off.
  for (int i = 0; i < 26; ++i) {
    const float cx = 640.0f * hash01(static_cast<std::uint32_t>(i), 1, 223);
    const float cy = 470.0f * hash01(static_cast<std::uint32_t>(i), 2, 223);
    const float r = 8.0f + 26.0f * hash01(static_cast<std::uint32_t>(i), 3, 223);
    if (!clearOfPanels(cx, cy, r + 2.0f)) continue;
    paintPixels(layer, toInt(cx - r - 2), toInt(cy - r - 2), toInt(cx + r + 3), toInt(cy + r + 3), [&](float x, float y) -> Rgba {
      const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      const float fillA = 0.05f * coverageFromDistance(d - r);
      const float ringA = 0.07f * coverageFromDistance(std::fabs(d - r) - 0.7f);
      return {Colour{170, 160, 255}, fillA + ringA};
    });
  }
}

void drawCaption(Layer& layer, std::string_view text, float centreX, float capTop, float capHeight, float halfWidth,
                 float maxWidth) {
  LabelStyle s;
  s.maxWidth = maxWidth;
  s.capHeight = capHeight;
  s.halfWidth = halfWidth;
  s.tracking = 1.2f;
  s.outline = 1.0f;
  s.outlineColour = {16, 10, 34};
  s.shadow = 1.0f;
  s.fill = [=](float, float y) {
    return mix(Colour{255, 246, 176}, Colour{242, 168, 48}, saturate((y - capTop) / capHeight));
  };
  drawLabel(layer, text, centreX, capTop, s);
}

void drawLeftColumn(Layer& layer, const PictureWords& words) {
  drawBox(layer, kScoreColumn, 10, Colour{54, 52, 122}, Colour{34, 32, 86}, true, 3);
  // Score.
  drawCaption(layer, words.score, 64.0f, 26.0f, 12.0f, 1.35f, kScoreColumn.x1 - kScoreColumn.x0 - 12.0f);
  drawBox(layer, {11, 45, 117, 82}, 5, Colour{26, 24, 62}, Colour{40, 38, 92}, false, 3, 0.45f);
  for (int y = 48; y < 79; ++y)
    for (int x = 14; x < 114; ++x) layer.set(x, y, Colour{0, 0, 0});
  // The sockets of the bonus bar, shaped like the buttons that sit in them.
  for (int slot = 0; slot < 8; ++slot) {
    const float top = 90.0f + 40.0f * toF(slot);
    drawBox(layer, {17, top, 109, top + 30}, 7, Colour{28, 26, 70}, Colour{38, 36, 90}, false, 2.5f, 0.3f);
  }
  // Beads on a string down the left edge, one beside each socket, in the ball colours.
  strokeSegments(layer, {{10.5f, 86.0f, 10.5f, 404.0f}}, 1.4f, [](float x, float) {
    return mix(Colour{150, 140, 210}, Colour{60, 54, 120}, saturate((x - 9.0f) / 3.0f));
  });
  for (int slot = 0; slot < 8; ++slot) {
    BallSpec b;
    b.cx = 10.5f;
    b.cy = 105.0f + 40.0f * toF(slot);
    b.radius = 5.5f;
    b.face = false;
    b.colourRule = slot;
    drawBall(layer, b);
  }
  // A few resting balls at the foot of the column.
  const int colours[] = {1, 4, 2};
  const float xs[] = {33.0f, 64.0f, 95.0f}, ys[] = {432.0f, 426.0f, 432.0f};
  for (int i = 0; i < 3; ++i) {
    BallSpec b;
    b.cx = xs[i];
    b.cy = ys[i];
    b.radius = 14.0f;
    b.colourRule = colours[i];
    b.faceTurn = turnRotation(i == 0 ? 0.35f : i == 2 ? -0.35f : 0.0f);
    b.faceState.gazeX = i == 0 ? 0.6f : i == 2 ? -0.6f : 0.0f;
    if (i == 1) {
      b.faceState.eyeOpen[0] = b.faceState.eyeOpen[1] = 0.0f;
      b.faceState.closedStyle = 1;
    }
    drawBall(layer, b);
  }
}

void drawBoardField(Layer& layer) {
  // The frame and the stone under the board.
  drawBox(layer, kBoardFrame, 6, Colour{96, 98, 122}, Colour{70, 72, 96}, true, 3, 0.4f);
  for (int y = kStoneTop; y < kStoneBottom; ++y)
    for (int x = kStoneLeft; x < kStoneRight; ++x) {
      const float fx = toF(x), fy = toF(y);
      float v = 0.8f + 0.12f * (fractalNoise(fx / 14.0f, fy / 14.0f, 4, 301) - 0.5f);
      v += 0.04f * (valueNoise(fx / 2.5f, fy / 2.5f, 303) - 0.5f);
      // A sunk edge: shaded along the top and left, catching light at the bottom and right.
      const float inTop = fy - toF(kStoneTop), inLeft = fx - toF(kStoneLeft);
      const float inBottom = toF(kStoneBottom - 1) - fy, inRight = toF(kStoneRight - 1) - fx;
      const float shade = std::min(inTop, inLeft);
      if (shade < 4.0f) v *= 0.7f + 0.075f * shade;
      const float light = std::min(inBottom, inRight);
      if (light < 2.0f) v *= 1.12f;
      layer.set(x, y, Colour{112, 116, 142} * v);
    }
}

void drawPreviewColumn(Layer& layer, const PictureWords& words) {
  drawCaption(layer, words.next, 608.5f, 3.0f, 8.0f, 0.95f, kPreviewBox.x1 - kPreviewBox.x0);
  drawBox(layer, kPreviewBox, 5, Colour{60, 58, 130}, Colour{40, 38, 96}, true, 3);
  const Layer tile = drawTile(0);
  for (int i = 0; i < 5; ++i) layer.draw(tile, 587, 19 + 44 * i);
}

void drawStreakScale(Layer& layer, const PictureWords& words) {
  drawCaption(layer, words.streak, 609.0f, 248.0f, 8.0f, 0.95f, kPreviewBox.x1 - kPreviewBox.x0);
  drawBox(layer, kStreakBox, 4, Colour{52, 50, 118}, Colour{36, 34, 90}, true, 2.5f);
  // The empty channel: a dark recess with faint marks.
  for (int y = 263; y <= 458; ++y)
    for (int x = 593; x <= 625; ++x) {
      const float fromTop = toF(y - 263), fromLeft = toF(x - 593);
      Colour c = mix(Colour{14, 14, 36}, Colour{24, 24, 56}, fromTop / 196.0f);
      if (fromTop < 3.0f) c = c * (0.55f + 0.15f * fromTop);
      if (fromLeft < 2.0f) c = c * (0.7f + 0.15f * fromLeft);
      const float inMark = std::fmod(toF(459 - y) - 0.5f, 19.6f);
      if (inMark < 1.0f && y < 458) c = mix(c, Colour{70, 70, 130}, 0.6f);
      layer.set(x, y, c);
    }
  // Scale numbers beside the channel, ticks on its left.
  for (int k = 1; k <= 10; ++k) {
    const float mid = 459.0f - 19.6f * (toF(k) - 0.5f);
    LabelStyle s;
    s.capHeight = 7.0f;
    s.halfWidth = 0.8f;
    s.tracking = -0.8f;
    s.colour = k == 10 ? Colour{255, 226, 110} : Colour{214, 218, 255};
    s.outline = 0.8f;
    s.outlineColour = {14, 12, 40};
    drawLabel(layer, std::to_string(k), k == 10 ? 634.2f : 635.0f, mid - 3.5f, s);
    const float y = 459.0f - 19.6f * toF(k) + 0.5f;
    strokeSegments(layer, {{589.5f, y, 591.0f, y}}, 0.5f, Colour{200, 200, 255}, 0.8f);
  }
}

void drawCommentaryStrip(Layer& layer) {
  for (int y = 462; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const float t = toF(y - 462) / 17.0f;
      layer.set(x, y, mix(Colour{20, 18, 48}, Colour{14, 12, 36}, t));
    }
}

}  // namespace

Picture drawBackground(const PictureWords& words) {
  Layer layer(640, 480, Colour{});
  drawBackdrop(layer);
  drawCommentaryStrip(layer);
  drawLeftColumn(layer, words);
  drawBoardField(layer);
  drawPreviewColumn(layer, words);
  drawStreakScale(layer, words);
  return toOpaquePicture(layer);
}

}  // namespace tavo::art
