// The application icon: the game's own ball with the grin of the splash, its face a little larger
// at 32 pixels; at 16 pixels the ball is drawn without the fine face and gets a simpler, bolder
// one whose eyes and mouth are two pixels wide or more.
#include "art/app_icon.h"
#include "art/picture_balls.h"

namespace tavo::art {

namespace {

constexpr Colour kInk{24, 10, 14};
constexpr Colour kMouth{58, 12, 20};

RgbaImage toRgba(const Layer& layer) {
  RgbaImage image{layer.width(), layer.height(), {}};
  image.pixels.reserve(static_cast<std::size_t>(layer.width()) * static_cast<std::size_t>(layer.height()) * 4);
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) {
      const float a = layer.coverage(x, y);
      const Rgb c = toRgb(layer.colour(x, y));
      image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(255.0f * saturate(a)))});
    }
  return image;
}

// A soft shadow under the ball, offset down and to the right.
void drawShadow(Layer& layer, float cx, float cy, float r, float size) {
  const float off = size * 0.025f, blur = size * 0.035f;
  paintPixels(layer, 0, 0, layer.width(), layer.height(), [&](float x, float y) -> Rgba {
    const float d = std::hypot(x - cx - off * 0.6f, y - cy - off) - r;
    return {Colour{10, 4, 20}, 0.38f * (1.0f - smoothstep(-blur, blur, d))};
  });
}

// The bold face of the smallest icons, in pixels about the ball's centre (cx, cy) of radius r:
// solid dark eyes and an open grin, each at least two pixels across.
void drawBoldFace(Layer& layer, float cx, float cy, float r) {
  const float eyeX = 0.34f * r, eyeY = -0.16f * r, eyeRx = 0.17f * r, eyeRy = 0.26f * r;
  // The mouth: an open grin under an upper lip whose corners curl up.
  const float mouthY = 0.25f * r, mouthW = 0.4f * r, mouthDrop = 0.2f * r, lip = 0.55f;
  paintSampled(layer, 0, 0, layer.width(), layer.height(), 4, [&](float x, float y) -> Rgba {
    const float u = x - cx, v = y - cy;
    for (int side = -1; side <= 1; side += 2)
      if (ellipseDistance(u - toF(side) * eyeX, v - eyeY, 0, 0, eyeRx, eyeRy) < 0.0f) return {kInk, 1};
    const float q = u / mouthW;
    if (std::fabs(q) > 1.0f) return {};
    const float top = mouthY - 0.08f * r * q * q;
    const float bottom = mouthY + mouthDrop * std::sqrt(1.0f - q * q);
    return v > top - lip && v < bottom + lip ? Rgba{kMouth, 1} : Rgba{};
  });
}

}  // namespace

RgbaImage drawAppIcon(int size) {
  if (size < 1 || size > kMaxAppIconSize) return {};
  const float s = toF(size);
  Layer layer(size, size);
  BallSpec b;
  const bool shadow = size >= 64;
  const float margin = shadow ? s * 0.06f : s / 32.0f;
  b.radius = s * 0.5f - margin;
  b.cx = b.cy = s * 0.5f - (shadow ? s * 0.015f : 0.0f);
  if (shadow) drawShadow(layer, b.cx, b.cy, b.radius, s);
  if (size < 24) {
    b.face = false;
    drawBall(layer, b, 6);
    drawBoldFace(layer, b.cx, b.cy, b.radius);
  } else {
    // The grin of the splash's ball; a little larger while the icon is small.
    FaceState& f = b.faceState;
    const bool small = size < 48;
    f.eyeScale = small ? 1.1f : 1.0f;
    f.mouthW = small ? 0.3f : 0.27f;
    f.mouthTop = 0.05f;
    f.mouthBottom = small ? 0.25f : 0.22f;
    f.gazeY = 0.1f;
    drawBall(layer, b, size >= 128 ? 3 : 4);
  }
  return toRgba(layer);
}

}  // namespace tavo::art
