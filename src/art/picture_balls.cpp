#include "art/picture_balls.h"

#include <array>

namespace tavo::art {

Vec3 Rotation::apply(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 Rotation::applyInverse(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Rotation operator*(const Rotation& a, const Rotation& b) {
  Rotation r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float s = 0;
      for (int k = 0; k < 3; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Rotation spinRotation(float a) {
  Rotation r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[0][0] = c;
  r.m[0][1] = -s;
  r.m[1][0] = s;
  r.m[1][1] = c;
  return r;
}

Rotation rollRotation(float a) {
  Rotation r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[1][1] = c;
  r.m[1][2] = -s;
  r.m[2][1] = s;
  r.m[2][2] = c;
  return r;
}

Rotation turnRotation(float a) {
  Rotation r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[0][0] = c;
  r.m[0][2] = s;
  r.m[2][0] = -s;
  r.m[2][2] = c;
  return r;
}

namespace {

// Master colours. The body and everything reddish follow the recolouring; the eyes stay white
// and the dark details stay dark in every ball colour.
constexpr Colour kBody{255, 105, 105};
constexpr Colour kBodyLit{255, 150, 138};
constexpr Colour kSheen{255, 178, 166};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kInk{8, 8, 8};
constexpr Colour kEyeRim{34, 20, 22};
constexpr Colour kDimple{92, 24, 28};
constexpr Colour kTongue{196, 58, 74};
constexpr Colour kTongueOut{246, 112, 128};

const Vec3 kLight = [] {
  const float x = -0.5f, y = -0.62f, z = 0.6f;
  const float l = std::sqrt(x * x + y * y + z * z);
  return Vec3{x / l, y / l, z / l};
}();
const Vec3 kHalf = [] {
  const float x = kLight.x, y = kLight.y, z = kLight.z + 1.0f;
  const float l = std::sqrt(x * x + y * y + z * z);
  return Vec3{x / l, y / l, z / l};
}();

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float powi(float v, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= v;
  return r;
}

// One eye around its centre: (du, dv) from the centre, radii rx, ry; side 0 left, 1 right.
Rgba eyePaint(float du, float dv, float rx, float ry, const FaceState& f, int side, Colour lid) {
  const float rim = 0.05f;
  if (std::fabs(du) > rx + rim + 0.02f || std::fabs(dv) > ry * 1.4f + rim) return {};
  const float d = ellipseDistance(du, dv, 0, 0, rx, ry);
  if (d > rim + 0.02f) return {};
  const float open = f.eyeOpen[side];
  const float q = saturate(std::fabs(du) / rx);
  const float bow = 1.0f - q * q;
  const float closedLine = f.closedStyle == 0 ? ry * (0.22f * bow - 0.05f) : ry * (0.28f - 0.62f * bow);
  // The upper lid's edge bows down in the middle while it moves, following the eyeball.
  const float top = mixf(closedLine, -ry * 1.35f, open) + 0.5f * ry * bow * 4.0f * open * (1.0f - open);
  const float bottom = mixf(closedLine, ry * 1.35f, smoothstep(0.0f, 0.4f, open));
  const float lidWidth = rim * 1.0f;
  // Lid line while the eye is not wide open.
  if (open < 0.98f && d < rim && std::fabs(dv - top) < lidWidth) return {kInk, 1};
  if (open < 0.4f && d < rim && std::fabs(dv - bottom) < lidWidth && bottom - top < 2.0f * lidWidth)
    return {kInk, 1};
  if (dv < top || dv > bottom) return d < 0.0f ? Rgba{lid, saturate(open * 3.0f)} : Rgba{};
  if (d > 0.0f) return {kEyeRim, 1};
  // The pupil with its catch light.
  const float pr = 0.122f * f.pupilScale * std::max(0.3f, f.eyeScale);
  const float px = f.gazeX * rx * 0.42f, py = 0.03f + f.gazeY * ry * 0.4f;
  const float ddx = du - px, ddy = dv - py;
  const float pd = std::sqrt(ddx * ddx + ddy * ddy);
  if (pd < pr) {
    const float hx = ddx + pr * 0.36f, hy = ddy + pr * 0.42f;
    if (hx * hx + hy * hy < pr * pr * 0.12f) return {kWhite, 1};
    return {kInk, 1};
  }
  const float shadeDown = smoothstep(0.3f, 1.0f, dv / ry);
  return {kWhite * (1.0f - 0.16f * shadeDown), 1};
}

// The whole face at (u, v) of the face plane (ball radii; v grows downwards).
Rgba facePaint(float u, float v, const FaceState& f, Colour lid) {
  Rgba paint;
  // Dimples of a ball that has no face yet.
  if (f.dimple > 0.0f) {
    for (int s = -1; s <= 1; s += 2) {
      const float cx = mixf(0.0f, 0.3f * toF(s), f.dimpleSplit), cy = mixf(0.06f, -0.08f, f.dimpleSplit);
      const float r = mixf(0.19f, 0.09f, f.dimpleSplit);
      const float dx = (u - cx) / r, dy = (v - cy) * 1.2f / r;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < 1.0f) {
        // A small hollow: dark where it faces away from the light, a lit lip below.
        const float a = f.dimple * (1.0f - smoothstep(0.6f, 1.0f, d));
        const float lit = saturate(0.5f + 0.9f * (dx * 0.5f + dy * 0.7f));
        const Colour c = d < 0.7f ? mix(kDimple * 0.6f, kDimple, lit) : mix(kDimple, kBodyLit, lit);
        paint = over({c, a}, paint);
      }
    }
  }
  // Mouth, scaled about its corners' height.
  if (f.mouthScale > 0.01f) {
    const float ms = f.mouthScale;
    const float mu = u / ms, mv = f.mouthY + (v - f.mouthY) / ms;
    const float w = f.mouthW;
    const float t = 0.045f;
    if (std::fabs(mu) < w + t && mv > f.mouthY - 0.4f && mv < f.mouthY + 0.45f) {
      const float q = clampf(mu / w, -1.0f, 1.0f);
      const float k = 1.0f - q * q;
      const float yt = f.mouthY + f.mouthTop * k, yb = f.mouthY + f.mouthBottom * k;
      const float slopeT = 2.0f * f.mouthTop * std::fabs(q) / w, slopeB = 2.0f * f.mouthBottom * std::fabs(q) / w;
      const float dt = std::fabs(mv - yt) / std::sqrt(1.0f + slopeT * slopeT);
      const float db = std::fabs(mv - yb) / std::sqrt(1.0f + slopeB * slopeB);
      const float cornerDx = std::fabs(mu) - w, cornerDy = mv - f.mouthY;
      const bool inCorner = cornerDx > 0 && cornerDx * cornerDx + cornerDy * cornerDy < t * t;
      const bool inside = std::fabs(mu) <= w && mv > std::min(yt, yb) && mv < std::max(yt, yb);
      if (std::fabs(mu) <= w && (dt < t || db < t)) paint = {kInk, 1};
      else if (inCorner) paint = {kInk, 1};
      else if (inside) {
        const float open = yb - yt;
        const float tx = mu / (w * 0.62f), ty = (mv - yb) / std::max(open * 0.55f, 0.01f);
        if (open > 0.06f && tx * tx + ty * ty < 1.0f)
          paint = {kTongue, 1};
        else
          paint = {kInk, 1};
      }
      // A tongue poked out below the middle of the lips.
      if (f.tongue > 0.01f && mv > f.mouthY + f.mouthBottom * 0.5f) {
        const float tr = 0.11f * f.tongue, cy = f.mouthY + f.mouthBottom + 0.04f + 0.06f * f.tongue;
        const float tx = mu / (tr * 1.05f), ty = (mv - cy) / (tr * 1.1f);
        const float e = tx * tx + ty * ty;
        if (e < 1.0f) paint = {std::fabs(mu) < 0.012f && ty > -0.4f ? kTongue : kTongueOut, 1};
        else if (e < 1.45f && mv > f.mouthY + f.mouthBottom) paint = {kInk, 1};
      }
    }
  }
  // Eyes.
  if (f.eyeScale > 0.01f) {
    const float rx = 0.19f * f.eyeScale, ry = 0.245f * f.eyeScale;
    for (int side = 0; side < 2; ++side) {
      const float cx = side == 0 ? -0.3f : 0.3f, cy = -0.1f;
      const Rgba e = eyePaint(u - cx, v - cy, rx, ry, f, side, lid);
      if (e.a > 0.0f) paint = over(e, paint);
    }
  }
  return paint;
}

// Body colour before the light: the red master or the pearl of the joker.
Colour bodyColour(BallBody body, Vec3 n) {
  if (body == BallBody::Red) return kBody;
  // Pearl: pink in the middle, lilac toward the rim, with an aqua and a golden play of colour
  // that winds round the ball.
  const float rimness = 1.0f - n.z;
  Colour c = mix(Colour{255, 168, 218}, Colour{190, 150, 255}, 0.7f * smoothstep(0.25f, 0.95f, rimness));
  const float swirl = std::sin(3.0f * std::atan2(n.y, n.x) + 6.0f * rimness);
  c = mix(c, Colour{150, 232, 244}, 0.55f * smoothstep(0.2f, 1.0f, swirl) * smoothstep(0.1f, 0.6f, rimness));
  c = mix(c, Colour{255, 222, 166}, 0.45f * smoothstep(0.3f, 1.0f, -swirl) * smoothstep(0.05f, 0.45f, rimness));
  return c;
}

Rgba sampleBall(const BallSpec& b, float px, float py) {
  const float x = (px - b.cx) / (b.radius * b.squashX), y = (py - b.cy) / (b.radius * b.squashY);
  const float r2 = x * x + y * y;
  if (r2 >= 1.0f) return {};
  const float z = std::sqrt(1.0f - r2);
  const Vec3 n{x, y, z};
  const float lam = std::max(0.0f, dot(n, kLight));
  const bool pearl = b.body == BallBody::Pearl;
  const float shade = pearl ? 0.45f + 0.75f * lam : 0.42f + 0.85f * lam;
  const Colour base = bodyColour(b.body, n);
  Colour c;
  // The lit side keeps the body colour itself over a broad patch, then pales toward the light.
  if (shade <= 1.0f)
    c = base * shade;
  else
    c = mix(base, pearl ? Colour{255, 246, 250} : kBodyLit, saturate((shade - 1.1f) * 4.0f) * 0.55f);
  // Light bounced back onto the lower right rim.
  const float bounce = powi(1.0f - z, 2) * std::max(0.0f, 0.55f * x + 0.75f * y);
  c = c + (pearl ? Colour{40, 50, 70} : Colour{70, 24, 24}) * bounce;
  // A broad sheen on the body.
  const float gloss = powi(std::max(0.0f, dot(n, kHalf)), 24);
  c = mix(c, pearl ? Colour{255, 250, 255} : kSheen, 0.4f * gloss);
  if (b.face) {
    const Vec3 f = b.faceTurn.applyInverse(n);
    if (f.z > 0.0f) {
      const Rgba paint = facePaint(f.x, f.y, b.faceState, base * 0.96f);
      if (paint.a > 0.0f) c = mix(c, paint.c * std::min(1.0f, 0.8f + 0.3f * shade), paint.a);
    }
  }
  // A crisp glossy highlight over everything.
  {
    const float hx = x + 0.47f, hy = y + 0.56f;
    const float ca = 0.7660f, sa = -0.6428f;  // tilted by −40°
    const float ex = (hx * ca - hy * sa) / 0.2f, ey = (hx * sa + hy * ca) / 0.105f;
    const float e = ex * ex + ey * ey;
    if (e < 1.0f) c = mix(c, kWhite, 0.94f * (1.0f - smoothstep(0.5f, 1.0f, e)));
  }
  if (pearl) {
    // A little four-pointed sparkle marks the joker.
    const float sx = std::fabs(x - 0.5f), sy = std::fabs(y + 0.5f);
    const float arms = std::max(1.0f - sx / 0.24f - sy / 0.05f, 1.0f - sx / 0.05f - sy / 0.24f);
    const float glow = 1.0f - (sx * sx + sy * sy) / 0.012f;
    c = mix(c, kWhite, saturate(std::max(arms * 2.5f, glow)));
  }
  // The rim darkens toward a thin outline about one pixel wide.
  c = c * (0.72f + 0.28f * smoothstep(0.0f, 0.4f, z));
  const float w = 1.0f / (b.radius * std::max(b.squashX, b.squashY));
  const float rr = std::sqrt(r2);
  c = c * (1.0f - 0.6f * smoothstep(1.0f - w * 1.6f, 1.0f - w * 0.4f, rr));
  return {recolour(c, b.colourRule), 1};
}

}  // namespace

void drawBall(Layer& layer, const BallSpec& b, int samples) {
  const float rx = b.radius * b.squashX + 1, ry = b.radius * b.squashY + 1;
  paintSampled(layer, toInt(b.cx - rx), toInt(b.cy - ry), toInt(b.cx + rx) + 1, toInt(b.cy + ry) + 1, samples,
               [&](float x, float y) { return sampleBall(b, x, y); });
}

void drawLooseEye(Layer& layer, float cx, float cy, float rx, float ry, float gazeX, float gazeY, int colourRule) {
  if (rx < 0.2f) return;
  FaceState f;
  f.gazeX = gazeX;
  f.gazeY = gazeY;
  // Eye geometry in its own units: rx = 0.19, so scale pixels to those units.
  const float unit = rx / 0.19f;
  const float ry0 = 0.19f * ry / rx;
  paintSampled(layer, toInt(cx - rx - 2), toInt(cy - ry - 2), toInt(cx + rx + 2) + 1, toInt(cy + ry + 2) + 1, 4,
               [&](float x, float y) {
                 Rgba p = eyePaint((x - cx) / unit, (y - cy) / unit, 0.19f, ry0, f, 0, kBody);
                 p.c = recolour(p.c, colourRule);
                 return p;
               });
}

namespace {

float easeOutBack(float t, float overshoot) {
  const float u = t - 1.0f;
  return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
}

// Blends the shape of the mouth between two faces.
void mixMouth(FaceState& f, const FaceState& to, float t) {
  f.mouthY = mixf(f.mouthY, to.mouthY, t);
  f.mouthW = mixf(f.mouthW, to.mouthW, t);
  f.mouthTop = mixf(f.mouthTop, to.mouthTop, t);
  f.mouthBottom = mixf(f.mouthBottom, to.mouthBottom, t);
  f.tongue = mixf(f.tongue, to.tongue, t);
}

FaceState mouthShape(float y, float w, float top, float bottom, float tongue = 0) {
  FaceState f;
  f.mouthY = y;
  f.mouthW = w;
  f.mouthTop = top;
  f.mouthBottom = bottom;
  f.tongue = tongue;
  return f;
}

struct Frame {
  BallSpec ball;
  bool body = true;
  // The burst: loose eyes and drops of the body.
  bool burst = false;
  float eyeSpread = 0, eyeRise = 0, eyeSize = 1, eyeSpin = 0;
  float dropDistance = 0, dropRadius = 0;
};

// The frame of the ball sheet at pattern p (row p / 22, frame p % 22).
Frame frameFor(int pattern, BallBody body) {
  Frame fr;
  BallSpec& b = fr.ball;
  b.body = body;
  FaceState& f = b.faceState;
  const int row = pattern / 22, i = pattern % 22;
  const float t21 = toF(i) / 21.0f;
  switch (row) {
    case 0: {  // grows from a dot, a dimple in front, no face yet
      const float t = toF(i + 1) / 22.0f;
      b.radius = 1.3f + (18.5f - 1.3f) * easeOutBack(t, 1.1f);
      f.eyeScale = 0;
      f.mouthScale = 0;
      f.dimple = 1;
      break;
    }
    case 1: {  // the dimple opens into the eyes, the face forms
      const float t = t21;
      f.dimpleSplit = smoothstep(0.0f, 0.3f, t);
      f.dimple = 1.0f - smoothstep(0.22f, 0.42f, t);
      const float ue = saturate((t - 0.2f) / 0.8f * 2.3f);
      f.eyeScale = t < 0.2f ? 0.0f : easeOutBack(ue, 2.2f);
      f.mouthScale = t < 0.45f ? 0.0f : easeOutBack(saturate((t - 0.45f) / 0.4f), 1.8f);
      const float squash = std::sin(kPi * saturate((t - 0.12f) / 0.35f));
      b.squashY = 1.0f - 0.035f * squash;
      b.squashX = 1.0f + 0.025f * squash;
      break;
    }
    case 2:  // the face spins once, clockwise
      b.faceTurn = spinRotation(2.0f * kPi * toF(i + 1) / 22.0f);
      break;
    case 3: {  // rolls up over the top and comes back from below; frame 6 shows the back
      const float a = i <= 6 ? toF(i + 1) / 7.0f * 160.0f : 160.0f + toF(i - 6) / 15.0f * 200.0f;
      b.faceTurn = rollRotation(a * kPi / 180.0f);
      break;
    }
    case 4:  // turns away to the right and comes back from the left; frame 0 is the rest
      b.faceTurn = turnRotation(2.0f * kPi * toF(i) / 22.0f);
      break;
    case 5: {  // a yawn
      const float a = smoothstep(0.0f, 8.0f, toF(i)) * (1.0f - smoothstep(14.5f, 20.5f, toF(i)));
      const float wobble = 0.02f * std::sin(toF(i) * 1.3f) * a;
      mixMouth(f, mouthShape(0.37f, 0.16f + wobble, -0.16f, 0.3f), a);
      f.eyeOpen[0] = f.eyeOpen[1] = 1.0f - smoothstep(0.2f, 0.7f, a);
      f.closedStyle = 1;
      b.squashY = 1.0f + 0.035f * a;
      b.squashX = 1.0f - 0.025f * a;
      b.cy = 20.0f - 0.6f * a;
      b.faceTurn = rollRotation(0.12f * a);
      break;
    }
    case 6: {  // the mouth changes its shape
      struct Key {
        float at;
        FaceState mouth;
        float eyeScale, openLeft, openRight;
      };
      const FaceState rest;
      const std::array<Key, 7> keys = {{
          {0, rest, 1, 1, 1},
          {4, mouthShape(0.4f, 0.11f, -0.1f, 0.12f), 1.1f, 1, 1},
          {8, mouthShape(0.35f, 0.3f, 0.05f, 0.28f), 1, 1, 1},
          {12, mouthShape(0.4f, 0.2f, 0.0f, 0.0f, 1.0f), 1, 0, 1},
          {15, mouthShape(0.4f, 0.2f, 0.0f, 0.0f, 1.0f), 1, 0, 1},
          {18, mouthShape(0.4f, 0.18f, -0.04f, -0.04f), 1, 1, 1},
          {21, rest, 1, 1, 1},
      }};
      const float at = toF(i);
      for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
        if (at < keys[k].at || at > keys[k + 1].at) continue;
        const float s = smoothstep(keys[k].at, keys[k + 1].at, at);
        f = keys[k].mouth;
        mixMouth(f, keys[k + 1].mouth, s);
        f.eyeScale = mixf(keys[k].eyeScale, keys[k + 1].eyeScale, s);
        f.eyeOpen[0] = mixf(keys[k].openLeft, keys[k + 1].openLeft, s);
        f.eyeOpen[1] = mixf(keys[k].openRight, keys[k + 1].openRight, s);
        f.closedStyle = 1;
        break;
      }
      break;
    }
    case 7: {  // a blink
      static constexpr float kOpen[22] = {0.8f, 0.5f, 0.2f, 0, 0, 0, 0, 0.15f, 0.4f, 0.7f, 0.9f,
                                          1,    1,    1,    1, 1, 1, 1, 1,    1,    1,    1};
      f.eyeOpen[0] = f.eyeOpen[1] = kOpen[i];
      break;
    }
    case 8: {  // looks round: left, up, right, down and back
      const float t = toF(i + 1) / 22.0f;
      const float amp = smoothstep(0.0f, 0.18f, t) * (1.0f - smoothstep(0.82f, 1.0f, t));
      const float a = kPi + 2.0f * kPi * smoothstep(0.1f, 0.9f, t);
      f.gazeX = amp * std::cos(a);
      f.gazeY = amp * std::sin(a);
      b.faceTurn = turnRotation(0.2f * f.gazeX) * rollRotation(-0.16f * f.gazeY);
      break;
    }
    case 9:
    case 10: {  // excited and shaking: frames 10 … 31 loop, then it calms down
      const int k = (row - 9) * 22 + i;
      const float e = k < 10 ? smoothstep(-1.0f, 10.0f, toF(k)) : k <= 31 ? 1.0f : 1.0f - smoothstep(31.0f, 43.5f, toF(k));
      const float ph = 2.0f * kPi * toF(k - 10) / 11.0f;
      b.cx = 20.0f + 1.3f * e * std::sin(ph);
      b.cy = 20.0f - 0.9f * e * std::fabs(std::sin(ph));
      b.squashX = 1.0f + 0.03f * e * std::cos(2.0f * ph);
      b.squashY = 1.0f - 0.04f * e * std::cos(2.0f * ph);
      b.radius = 18.5f - 0.4f * e;
      b.faceTurn = spinRotation(0.14f * e * std::sin(ph));
      f.eyeScale = 1.0f + 0.14f * e;
      f.pupilScale = 1.0f + 0.25f * e;
      f.gazeY = -0.25f * e;
      mixMouth(f, mouthShape(0.34f, 0.28f + 0.02f * std::sin(2.0f * ph), 0.03f, 0.27f + 0.04f * std::sin(2.0f * ph)), e);
      break;
    }
    case 11: {  // bursts: the body pops into drops, the eyes fly apart and shrink
      fr.burst = true;
      if (i == 0) {
        b.radius = 19.2f;
        f.eyeScale = 1.15f;
        f.pupilScale = 0.8f;
        mixMouth(f, mouthShape(0.4f, 0.1f, -0.09f, 0.11f), 1.0f);
      } else {
        fr.body = false;
      }
      const float t = toF(i) / 21.0f;
      fr.eyeSpread = 12.0f * (1.0f - (1.0f - t) * (1.0f - t));
      fr.eyeRise = 7.0f * std::sin(kPi * t * 0.9f);
      fr.eyeSize = std::pow(1.0f - t, 1.3f) * (1.0f + 0.15f * (1.0f - t));
      fr.eyeSpin = t * 5.0f;
      const float td = toF(i - 1) / 7.0f;
      if (i >= 1 && i <= 8) {
        fr.dropDistance = 12.0f + 5.0f * (1.0f - (1.0f - td) * (1.0f - td));
        fr.dropRadius = 3.4f * (1.0f - td * 0.85f);
      }
      break;
    }
    default: break;
  }
  return fr;
}

Layer renderFrame(const Frame& fr) {
  Layer layer(40, 40);
  if (fr.body) drawBall(layer, fr.ball);
  if (fr.burst && !fr.body) {
    if (fr.dropRadius > 0.2f) {
      for (int k = 0; k < 10; ++k) {
        const float a = (toF(k) * 36.0f + 14.0f) * kPi / 180.0f;
        const float wobble = 1.0f + 0.06f * std::sin(toF(k) * 2.7f);
        BallSpec drop;
        drop.body = fr.ball.body;
        drop.face = false;
        drop.radius = fr.dropRadius * (0.8f + 0.3f * hash01(static_cast<std::uint32_t>(k), 7));
        drop.cx = 20.0f + std::cos(a) * fr.dropDistance * wobble;
        drop.cy = 20.0f + std::sin(a) * fr.dropDistance * wobble;
        drawBall(layer, drop);
      }
    }
    const float size = fr.eyeSize;
    if (size > 0.02f) {
      for (int side = -1; side <= 1; side += 2) {
        const float cx = 20.0f + toF(side) * (5.6f + fr.eyeSpread);
        const float cy = 18.2f - fr.eyeRise;
        const float g = fr.eyeSpin * toF(side);
        drawLooseEye(layer, cx, cy, 3.6f * size, 4.6f * size, 0.7f * std::cos(g + kPi * 0.25f),
                     0.7f * std::sin(g + kPi * 0.25f));
      }
    }
  }
  return layer;
}

}  // namespace

Picture drawBallSheet(BallBody body) {
  Picture sheet(40, 40 * 264);
  for (int p = 0; p < 264; ++p) placePicture(sheet, toSpritePicture(renderFrame(frameFor(p, body))), 0, 40 * p);
  return sheet;
}

}  // namespace tavo::art
