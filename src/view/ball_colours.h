#pragma once
// The ten ball colours, derived pixel by pixel from the red master ball sheet.
#include "platform/picture.h"

namespace tavo {

constexpr int kBallColourCount = 10;

// A pixel counts as reddish when R >= 1.4 G or R >= 1.4 B (equality included).
constexpr bool isReddish(Rgb c) { return 5 * c.r >= 7 * c.g || 5 * c.r >= 7 * c.b; }

// The pixel of the master sheet as it appears in ball colour `rule` (0 red, 1 green, 2 blue,
// 3 magenta, 4 yellow, 5 cyan, 6 white, 7 orange, 8 mid grey, 9 dark grey). Other rules keep it.
constexpr Rgb recolour(Rgb c, int rule) {
  switch (rule) {
    case 1: return {c.b, c.r, c.g};
    case 2: return {c.b, c.g, c.r};
    case 3: return {c.r, c.g, c.r};
    case 4: return {c.r, c.r, c.b};
    case 5: return {c.b, c.r, c.r};
    case 6: return {c.r, c.r, c.r};
    case 7:
      if (!isReddish(c)) return c;
      return {c.r, static_cast<std::uint8_t>(10 * c.r / 17), c.b};
    case 8: {
      if (!isReddish(c)) return c;
      const auto t = static_cast<std::uint8_t>(2 * c.r / 3);
      return {t, t, t};
    }
    case 9: return {c.b, c.b, c.b};
    default: return c;
  }
}

// Every pixel of the picture recoloured by `rule`, in place.
void recolourPicture(Picture& picture, int rule);

}  // namespace tavo
