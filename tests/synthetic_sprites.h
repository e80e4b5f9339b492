#pragma once
// Sprite sheets whose every pattern is one flat colour: its RGB565 value is an id that names the
// image-list item and the pattern, so a test can read from a surface pixel what was drawn there.
#include "shell/main_window.h"
#include "view/sprite_sheets.h"

namespace tavo::testing {

namespace sprite_id {
constexpr int kKratki = 1000, kBomby = 2000, kBonusy = 3000, kTlo = 4000, kPasek = 5000, kMysz = 6000, kSymbole = 7000;
constexpr int kBalls = 10000, kBallSheetIds = 300;
constexpr int ball(int sheet, int pattern) { return kBalls + kBallSheetIds * sheet + pattern; }
}  // namespace sprite_id

inline Rgb colourOfId(int id) {
  const auto v = static_cast<std::uint16_t>(id);
  return {static_cast<std::uint8_t>((v >> 11) << 3), static_cast<std::uint8_t>(((v >> 5) & 63) << 2),
          static_cast<std::uint8_t>((v & 31) << 3)};
}

inline void addSolidItem(ImageList& list, int width, int patternHeight, int patterns, int baseId) {
  ImageItem& item = list.add();
  item.patternHeight = patterns > 1 ? patternHeight : 0;
  item.transparent = true;  // no id is black, so every pixel is drawn
  item.picture = Picture(width, patternHeight * patterns);
  for (int p = 0; p < patterns; ++p) {
    const Rgb c = colourOfId(baseId + p);
    for (int y = 0; y < patternHeight; ++y)
      for (int x = 0; x < width; ++x) item.picture.setPixel(x, p * patternHeight + y, c);
  }
  item.buildDrawable();
  item.releasePicture();
}

// Both image lists with the layouts of the real sheets.
inline void installSyntheticSprites(TForm1& form) {
  form.Obr.clear();
  form.Obrkul.clear();
  addSolidItem(form.Obr, 640, 480, 1, sprite_id::kTlo);
  addSolidItem(form.Obr, 44, 44, 4, sprite_id::kKratki);
  addSolidItem(form.Obr, 40, 40, 44, sprite_id::kBomby);
  addSolidItem(form.Obr, 92, 30, 20, sprite_id::kBonusy);
  addSolidItem(form.Obr, 33, 196, 1, sprite_id::kPasek);
  addSolidItem(form.Obr, 40, 40, 3, sprite_id::kMysz);
  addSolidItem(form.Obr, 14, 14, 10, sprite_id::kSymbole);
  for (int sheet = 0; sheet < 11; ++sheet) addSolidItem(form.Obrkul, 40, 40, 264, sprite_id::ball(sheet, 0));
}

struct DrawnPattern {
  bool ball = false;  // an Obrkul item, else an Obr item
  int item = 0;
  int pattern = 0;
  friend bool operator==(const DrawnPattern&, const DrawnPattern&) = default;
};

inline DrawnPattern patternAt(const Surface& s, int x, int y) {
  const int id = s.pixel(x, y);
  if (id >= sprite_id::kBalls)
    return {true, (id - sprite_id::kBalls) / sprite_id::kBallSheetIds, (id - sprite_id::kBalls) % sprite_id::kBallSheetIds};
  const std::pair<int, int> bases[] = {{sprite_id::kTlo, obr::kTlo},     {sprite_id::kKratki, obr::kKratki},
                                       {sprite_id::kBomby, obr::kBomby}, {sprite_id::kBonusy, obr::kBonusy},
                                       {sprite_id::kPasek, obr::kPasek}, {sprite_id::kMysz, obr::kMysz},
                                       {sprite_id::kSymbole, obr::kSymbole}};
  for (auto [base, item] : bases)
    if (id >= base && id < base + 1000) return {false, item, id - base};
  return {false, -1, id};
}

}  // namespace tavo::testing
