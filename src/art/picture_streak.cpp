// BITMAP_PASEK: the lit streak meter, 33 × 196: a glowing red bar on the left and the marks
// 1 (bottom) to 10 (top) on blue, 19.6 pixels per mark.
#include <string>

#include "art/picture_font.h"
#include "art/picture_parts.h"

namespace tavo::art {

Picture drawStreakBar() {
  constexpr int kW = 33, kH = 196;
  constexpr float kMark = 19.6f;
  Layer layer(kW, kH, Colour{12, 20, 60});
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float fy = toF(y) + 0.5f;
      const float level = (toF(kH) - fy) / toF(kH);  // 0 at the bottom, 1 at the top
      Colour c;
      if (x == 0 || x == kW - 1) {
        c = Colour{14, 18, 48};
      } else if (x <= 8) {
        // The red bar, rounded across, warming toward the top.
        const float across = (toF(x) - 0.5f) / 8.0f;  // 0 … 1
        const float round = std::sin(kPi * across);
        const Colour red = mix(Colour{190, 20, 20}, Colour{255, 120, 40}, level * 0.7f);
        c = mix(red * 0.45f, red, round);
        c = mix(c, Colour{255, 230, 200}, 0.55f * std::pow(std::max(0.0f, 1.0f - std::fabs(across - 0.35f) * 6.0f), 2.0f));
      } else if (x == 9) {
        c = Colour{20, 14, 40};
      } else {
        // The blue cells of the marks, each bevelled.
        const float inCell = std::fmod(toF(kH) - fy, kMark);
        const bool joint = inCell < 1.0f;
        const float v = inCell / kMark;  // 0 at the cell's bottom
        Colour blue = mix(Colour{22, 52, 168}, Colour{58, 122, 246}, v);
        blue = mix(blue, Colour{120, 160, 255}, 0.35f * level);
        if (x == 10) blue = blue * 1.25f;
        if (x == kW - 2) blue = blue * 0.7f;
        if (inCell > kMark - 2.0f) blue = mix(blue, Colour{190, 214, 255}, 0.5f);
        c = joint ? Colour{12, 22, 70} : blue;
      }
      layer.set(x, y, c);
    }
  for (int k = 1; k <= 10; ++k) {
    const float cellTop = toF(kH) - kMark * toF(k);
    LabelStyle s;
    s.capHeight = 9.0f;
    s.halfWidth = 0.95f;
    s.outline = 1.0f;
    s.outlineColour = {10, 18, 60};
    s.colour = k == 10 ? Colour{255, 236, 120} : Colour{255, 255, 255};
    s.tracking = -0.6f;
    drawLabel(layer, std::to_string(k), 21.0f, cellTop + (kMark - 9.0f) * 0.5f + 0.3f, s);
  }
  return toSpritePicture(layer);
}

}  // namespace tavo::art
