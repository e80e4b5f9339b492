#pragma once
// Sprite sheets whose every pattern is one flat colour that names its list, item and pattern,
// so a test can read from a surface pixel what was drawn there.
#include "shell/main_window.h"

namespace tavo::testing {

struct DrawnPattern {
  bool ball = false;  // an Obrkul item, else an Obr item
  int item = 0;
  int pattern = 0;
  friend bool operator==(const DrawnPattern&, const DrawnPattern&) = default;
};

// Red 1..11 names Obrkul item 0..10; red 20..25 names Obr item 0..5. Green and blue hold the pattern.
inline Rgb colourOf(bool ball, int item, int pattern) {
  const int red5 = ball ? item + 1 : 20 + item;
  return {static_cast<std::uint8_t>(red5 << 3), static_cast<std::uint8_t>((pattern & 63) << 2),
          static_cast<std::uint8_t>((pattern >> 6) << 3)};
}

inline DrawnPattern patternAt(const Surface& s, int x, int y) {
  const std::uint16_t c = s.pixel(x, y);
  const int red5 = c >> 11, green6 = (c >> 5) & 63, blue5 = c & 31;
  const bool ball = red5 < 20;
  return {ball, ball ? red5 - 1 : red5 - 20, green6 | (blue5 << 6)};
}

inline void fillSheet(ImageItem& item, bool ball, int index, int width, int patternHeight, int patterns) {
  item.picture = Picture(width, patternHeight * patterns);
  item.patternHeight = patterns > 1 ? patternHeight : 0;
  for (int p = 0; p < patterns; ++p)
    for (int y = 0; y < patternHeight; ++y)
      for (int x = 0; x < width; ++x) item.picture.setPixel(x, p * patternHeight + y, colourOf(ball, index, p));
  item.transparent = false;
  item.buildDrawable();
}

inline void installSyntheticSprites(TForm1& form) {
  form.Obr.clear();
  form.Obrkul.clear();
  fillSheet(form.Obr.add(), false, 0, 640, 480, 1);
  fillSheet(form.Obr.add(), false, 1, 44, 44, 4);
  fillSheet(form.Obr.add(), false, 2, 40, 40, 44);
  fillSheet(form.Obr.add(), false, 3, 92, 30, 20);
  fillSheet(form.Obr.add(), false, 4, 33, 196, 1);
  fillSheet(form.Obr.add(), false, 5, 40, 40, 3);
  for (int i = 0; i < 11; ++i) fillSheet(form.Obrkul.add(), true, i, 40, 40, 264);
}

}  // namespace tavo::testing
