// The application icon: the game's own ball with the grin of the splash, its face a little larger
// at 32 pixels; at 16 pixels the ball is drawn without the fine face and gets a bolder one set
// on whole pixels, so that it still reads as a face.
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

// The bold face of the smallest icons, laid on the pixels of a 16-pixel icon and scaled by
// `unit` (one such pixel): two eyes two pixels wide and three tall, apart by two pixels, and a
// wide grin three rows deep, with a clear row of skin between them.
struct PixelBox {
  float left, top, right, bottom;
};
constexpr PixelBox kEyes[] = {{5, 4, 7, 7}, {9, 4, 11, 7}};
constexpr PixelBox kGrin[] = {{4, 9, 12, 10}, {5, 10, 11, 11}, {6, 11, 10, 12}};

void drawBoldFace(Layer& layer, float unit) {
  const auto inside = [unit](const PixelBox& box, float x, float y) {
    return x >= box.left * unit && x < box.right * unit && y >= box.top * unit && y < box.bottom * unit;
  };
  paintSampled(layer, 0, 0, layer.width(), layer.height(), 4, [&](float x, float y) -> Rgba {
    for (const PixelBox& eye : kEyes)
      if (inside(eye, x, y)) return {kInk, 1};
    for (const PixelBox& row : kGrin)
      if (inside(row, x, y)) return {kMouth, 1};
    return {};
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
    drawBoldFace(layer, s / 16.0f);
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
