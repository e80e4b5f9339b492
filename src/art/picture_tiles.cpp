// BITMAP_KRATKA: the board squares, one stone slab in four tints.
#include "art/picture_parts.h"

namespace tavo::art {

namespace {

constexpr Colour kTints[4] = {
    {176, 178, 188},  // plain
    {242, 166, 198},  // under the pointer
    {140, 178, 244},  // the selected ball's square
    {190, 152, 242},  // selected and under the pointer
};

// Brightness of the stone at a pixel of the slab, about 1 in the middle.
float stone(int x, int y) {
  const float fx = toF(x) + 0.5f, fy = toF(y) + 0.5f;
  float v = 1.0f + 0.16f * (fractalNoise(fx / 11.0f, fy / 11.0f, 3, 41) - 0.5f);
  v += 0.07f * (valueNoise(fx / 2.5f, fy / 2.5f, 43) - 0.5f);
  // Faint veins.
  const float vein = std::fabs(fractalNoise(fx / 16.0f + 3.0f, fy / 16.0f, 3, 47) * 2.0f - 1.0f);
  v -= 0.035f * (1.0f - smoothstep(0.0f, 0.05f, vein));
  // Specks.
  const float speck = hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 53);
  if (speck > 0.975f) v += 0.06f;
  if (speck < 0.02f) v -= 0.07f;
  // Lit from the top left.
  v *= 1.05f - 0.09f * (fx + fy) / 88.0f;
  return v;
}

}  // namespace

Layer drawTile(int tint) {
  Layer layer(44, 44, Colour{});
  const Colour base = kTints[tint & 3];
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 44; ++x) {
      float v = stone(x, y);
      const int left = x, top = y, right = 43 - x, bottom = 43 - y;
      const int edge = std::min({left, top, right, bottom});
      if (edge == 0) {
        v *= 0.42f;  // the joint between squares
      } else if (edge <= 3) {
        // A chamfer: light on the top and left, shaded on the bottom and right.
        const bool lit = std::min(left, top) <= std::min(right, bottom);
        const float k = toF(4 - edge) / 3.0f;
        v *= lit ? 1.0f + 0.24f * k : 1.0f - 0.3f * k;
        if (edge == 1) v *= lit ? 1.04f : 0.92f;
      }
      layer.set(x, y, base * v);
    }
  return layer;
}

Picture drawTiles() {
  Picture sheet(44, 176);
  for (int t = 0; t < 4; ++t) placePicture(sheet, toOpaquePicture(drawTile(t)), 0, 44 * t);
  return sheet;
}

}  // namespace tavo::art
