// BITMAP_WCZ (the loading splash, 340 × 171) and BITMAP_ABOUT (the about picture, 400 × 300):
// the name "Tavo" in big letters whose "o" is a ball, a few balls with faces, and the words of one language.
#include <string>

#include "art/picture_balls.h"
#include "art/picture_font.h"
#include "art/picture_parts.h"
#include "platform/translation.h"

namespace tavo::art {

namespace {

// Paints in three passes, each over the last: the opaque glow, the rings, then the frame, which
// covers rings reaching the edge. The seed feeds both the noise and the rings, so another number
// gives another pattern.
void drawBackdrop(Layer& layer, std::uint32_t seed) {
  const float w = toF(layer.width()), h = toF(layer.height());
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) {
      const float fx = toF(x) + 0.5f, fy = toF(y) + 0.5f;
      // Offsets are fractions of the width and height, which makes the glow an ellipse centred 40%
      // of the way down. It reaches its darkest colour at a distance of 2/3, where the factor 1.5
      // brings the mix to 1.
      const float gx = (fx - w * 0.5f) / w, gy = (fy - h * 0.4f) / h;
      Colour c = mix(Colour{76, 62, 168}, Colour{18, 14, 52}, saturate(std::sqrt(gx * gx + gy * gy) * 1.5f));
      c = c * (0.92f + 0.16f * fractalNoise(fx / 40.0f, fy / 40.0f, 4, seed));
      layer.set(x, y, c);
    }
  // Soft rings of light, like balls out of focus.
  for (int i = 0; i < 18; ++i) {
    // The second argument, 1, 2 or 3, keeps the draws for x, y and radius apart for the same ring.
    const float cx = w * hash01(static_cast<std::uint32_t>(i), 1, seed);
    const float cy = h * hash01(static_cast<std::uint32_t>(i), 2, seed);
    const float r = 6.0f + 22.0f * hash01(static_cast<std::uint32_t>(i), 3, seed);
    paintPixels(layer, toInt(cx - r - 2), toInt(cy - r - 2), toInt(cx + r + 3), toInt(cy + r + 3), [&](float x, float y) -> Rgba {
      const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      // A faint disc plus a slightly stronger rim, 0.7 pixels to either side of the radius.
      return {Colour{190, 170, 255}, 0.06f * coverageFromDistance(d - r) + 0.08f * coverageFromDistance(std::fabs(d - r) - 0.7f)};
    });
  }
  // A bevelled golden frame.
  paintPixels(layer, 0, 0, layer.width(), layer.height(), [&](float x, float y) -> Rgba {
    // The distance to the nearest edge gives the frame its profile: a solid dark line for the
    // first pixel, then gold fading to violet, with opacity falling from 1 to 0.4 at 4 pixels.
    const float d = std::min({x, y, w - x, h - y});
    if (d > 4.0f) return {};
    if (d < 1.0f) return {Colour{40, 24, 10}, 1};
    // Compares the nearer of left and top with the nearer of right and bottom, so light and dark
    // sides meet on a diagonal in the corners.
    const bool lit = std::min(x, y) < std::min(w - x, h - y);
    const float k = (d - 1.0f) / 3.0f;
    const Colour gold = lit ? Colour{255, 230, 140} : Colour{176, 112, 30};
    return {mix(gold, Colour{90, 60, 140}, k), 1.0f - 0.6f * k};
  });
}

// Stacks shadow, dark outline, coloured face and glint; each must follow the one it lies on. The
// tracking of 0.4 has to match the one drawTitle measures with, or the ball would sit at the wrong
// distance.
void drawLetters(Layer& layer, const char* text, float left, float capTop, float capHeight, float halfWidth) {
  const TextShape shape = layoutText(text, left, capTop, capHeight, 0.4f, 0.08f);
  std::vector<Segment> shadow = shape.segments;
  for (Segment& s : shadow) {
    s.ax += 3;
    s.bx += 3;
    s.ay += 3.5f;
    s.by += 3.5f;
  }
  strokeSegments(layer, shadow, halfWidth + 2.5f, Colour{6, 4, 20}, 0.55f);
  strokeSegments(layer, shape.segments, halfWidth + 2.5f, Colour{40, 16, 8});
  // The colour depends on height alone, so all letters share one gradient: pale yellow at the top,
  // gold halfway down, orange at the baseline.
  strokeSegments(layer, shape.segments, halfWidth, [=](float, float y) {
    const float t = saturate((y - capTop) / capHeight);
    Colour c = mix(Colour{255, 250, 190}, Colour{255, 196, 40}, smoothstep(0.0f, 0.5f, t));
    return mix(c, Colour{232, 100, 20}, smoothstep(0.5f, 1.0f, t));
  });
  // A glint along the upper part of each stroke.
  std::vector<Segment> glint = shape.segments;
  // The shift is half of halfWidth (0.3 across, 0.4 up) and the glint reaches 0.3 further, 0.8 in
  // all, so it stays inside the face.
  for (Segment& s : glint) {
    s.ax -= halfWidth * 0.3f;
    s.bx -= halfWidth * 0.3f;
    s.ay -= halfWidth * 0.4f;
    s.by -= halfWidth * 0.4f;
  }
  strokeSegments(layer, glint, halfWidth * 0.3f, [=](float, float y) {
    return y < capTop + capHeight * 0.55f ? Colour{255, 255, 235} : Colour{255, 220, 120};
  }, 0.55f);
}

// "Tavo" centred on centreX; the "o" is a smiling ball. Returns nothing; capHeight sets the size.
void drawTitle(Layer& layer, float centreX, float capTop, float capHeight) {
  // Everything below scales with this: at capHeight 70, k is 7, the ball's radius 27.3 and the gap
  // 8.4.
  const float k = capHeight / 10.0f;
  const float lettersWidth = textWidth("Tav", capHeight, 0.4f);
  const float ballR = 3.9f * k;
  const float gap = 1.2f * k;
  // Letters, gap and ball are centred as one block, so the letters alone sit left of centreX.
  const float total = lettersWidth + gap + 2.0f * ballR;
  const float left = centreX - total * 0.5f;
  const float halfWidth = 0.85f * k;
  drawLetters(layer, "Tav", left, capTop, capHeight, halfWidth);
  BallSpec b;
  b.cx = left + lettersWidth + gap + ballR;
  // With a radius of 3.9 units the ball spans 2.4 to 10.2, close to a round small letter, which
  // runs from 3 to the baseline at 10.
  b.cy = capTop + 6.3f * k;
  b.radius = ballR;
  b.faceState.mouthBottom = 0.22f;
  b.faceState.mouthTop = 0.05f;
  b.faceState.mouthW = 0.27f;
  b.faceState.gazeX = -0.3f;
  // Its own shadow first, in the same place as the letters' shadow.
  paintSampled(layer, toInt(b.cx - ballR), toInt(b.cy - ballR), toInt(b.cx + ballR + 6), toInt(b.cy + ballR + 6), 2,
               [&](float x, float y) -> Rgba {
                 // The same offset and opacity as the shadow in drawLetters; change them together.
                 // The 6 extra pixels to the right and below make room for it.
                 const float dx = x - b.cx - 3.0f, dy = y - b.cy - 3.5f;
                 return {Colour{6, 4, 20}, dx * dx + dy * dy < ballR * ballR ? 0.55f : 0.0f};
               });
  drawBall(layer, b);
}

// The limit is 316 pixels on the splash and 376 on the about picture; longer translations are
// shrunk by drawLabel.
void drawText(Layer& layer, std::string_view text, float centreX, float capTop, float capHeight, float halfWidth, Colour colour,
              float tracking = 0.0f) {
  LabelStyle s;
  s.maxWidth = toF(layer.width()) - 24.0f;  // inside the frame, whatever the language
  s.capHeight = capHeight;
  s.halfWidth = halfWidth;
  s.tracking = tracking;
  s.colour = colour;
  s.outline = 1.0f;
  s.outlineColour = {16, 10, 40};
  s.shadow = 1.0f;
  drawLabel(layer, text, centreX, capTop, s);
}

// Position and radius are in pixels of the layer. The sign of turn also decides which way the eyes
// look.
struct Decoration {
  float x, y, r;
  int colour;  // 0 … 9, 10 the joker
  int mood;    // 0 smile, 1 grin, 2 wink, 3 surprised, 4 content
  float turn;
};

void drawDecorations(Layer& layer, const std::vector<Decoration>& balls) {
  for (const Decoration& d : balls) {
    // A fresh spec for each ball, so no face setting carries over to the next.
    BallSpec b;
    b.cx = d.x;
    b.cy = d.y;
    b.radius = d.r;
    if (d.colour == 10)
      b.body = BallBody::Pearl;
    else
      b.colourRule = d.colour;
    b.faceTurn = turnRotation(d.turn);
    FaceState& f = b.faceState;
    // The eyes move against the turn: 0.3 gives a gaze of -0.45.
    f.gazeX = -d.turn * 1.5f;
    // Mood 0, like a number without a case, keeps the default mouth and eyes.
    switch (d.mood) {
      case 1:
        f.mouthTop = 0.04f;
        f.mouthBottom = 0.25f;
        f.mouthW = 0.28f;
        f.mouthY = 0.34f;
        break;
      // Only one eye is closed; mood 4 closes both.
      case 2:
        f.eyeOpen[0] = 0.0f;
        f.closedStyle = 1;
        f.tongue = 1.0f;
        f.mouthTop = f.mouthBottom = 0.0f;
        f.mouthW = 0.2f;
        f.mouthY = 0.4f;
        break;
      case 3:
        f.eyeScale = 1.12f;
        f.mouthW = 0.1f;
        f.mouthTop = -0.09f;
        f.mouthBottom = 0.11f;
        f.mouthY = 0.4f;
        break;
      case 4:
        f.eyeOpen[0] = f.eyeOpen[1] = 0.0f;
        f.closedStyle = 1;
        break;
      default: break;
    }
    drawBall(layer, b);
  }
}

}  // namespace

// The backdrop must come first, since it sets every pixel of the layer. Title and words follow the
// balls and so lie over them.
Picture drawSplash(std::string_view version, const PictureWords& words) {
  Layer layer(340, 171, Colour{});
  drawBackdrop(layer, 401);
  drawDecorations(layer, {{34, 40, 17, 1, 1, 0.3f}, {300, 36, 15, 2, 2, -0.3f}, {40, 132, 13, 4, 4, 0.2f},
                          {298, 126, 18, 10, 0, -0.25f}, {250, 148, 9, 5, 3, -0.2f}});
  drawTitle(layer, 170.0f, 26.0f, 70.0f);
  drawText(layer, words.loading, 170.0f, 138.0f, 11.0f, 1.1f, Colour{236, 232, 255});
  // The version, small in the lower right corner.
  const std::string line = fillPlaces(words.version, {version});
  const float capHeight = 7.0f, tracking = 0.8f;
  drawText(layer, line, 331.0f - textWidth(line, capHeight, tracking) * 0.5f, 155.0f, capHeight, 0.7f, Colour{200, 194, 240},
           tracking);
  return toOpaquePicture(layer);
}

// Built in the same order as the splash, with its own seed for a different pattern of rings.
Picture drawAbout(std::string_view version, const PictureWords& words) {
  Layer layer(400, 300, Colour{});
  drawBackdrop(layer, 409);
  drawTitle(layer, 200.0f, 22.0f, 66.0f);
  drawText(layer, words.kind, 200.0f, 112.0f, 15.0f, 1.5f, Colour{255, 236, 170});
  // Six balls 52 pixels apart, which leaves 18 between neighbours of radius 17. The turn goes from
  // 0.25 on the left to -0.25 on the right, so the two ends mirror each other.
  drawDecorations(layer, {{72, 170, 17, 0, 0, 0.25f}, {124, 170, 17, 1, 1, 0.12f}, {176, 170, 17, 4, 4, 0.0f},
                          {228, 170, 17, 10, 2, 0.0f}, {280, 170, 17, 2, 3, -0.12f}, {332, 170, 17, 7, 0, -0.25f}});
  drawText(layer, fillPlaces(words.version, {version}), 200.0f, 212.0f, 11.0f, 1.1f, Colour{236, 232, 255}, 0.6f);
  drawText(layer, words.credits, 200.0f, 234.0f, 9.0f, 0.9f, Colour{200, 196, 240});
  drawText(layer, words.clickToClose, 200.0f, 270.0f, 8.0f, 0.8f, Colour{150, 146, 200});
  return toOpaquePicture(layer);
}

}  // namespace tavo::art
