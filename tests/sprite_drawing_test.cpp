#include <gtest/gtest.h>

#include "platform/image_list.h"

namespace tavo {
namespace {

// A 37 x 30 sheet of three bands of 10 rows; about a third of the pixels exactly black, the
// others coloured by band so that a wrong band shows.
ImageItem bandedItem(bool transparent, bool packed = false, bool secondBandRepeatsFirst = false) {
  ImageItem item;
  item.patternHeight = 10;
  item.transparent = transparent;
  item.packed = packed;
  item.picture = Picture(37, 30);
  std::uint32_t state = 12345;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 37; ++x) {
      state = state * 1103515245u + 12345u;
      if ((state >> 16) % 3 == 0) continue;  // black
      const auto band = static_cast<std::uint8_t>(y / 10);
      item.picture.setPixel(x, y, {static_cast<std::uint8_t>(80 * band + 40), static_cast<std::uint8_t>(x * 6),
                                   static_cast<std::uint8_t>((state >> 8) | 1)});
    }
  }
  if (secondBandRepeatsFirst)
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < 37; ++x) item.picture.setPixel(x, y, item.picture.pixel(x, y - 10));
  item.buildDrawable();
  return item;
}

// What a pattern draws over a grey surface at (x, y).
Surface drawnOnGrey(const ImageItem& item, int x, int y, int pattern) {
  Surface surface;
  surface.fill(0x8410);
  item.draw(surface, x, y, pattern);
  return surface;
}

TEST(PatternDrawing, APackedSheetDrawsAsTheWholeOneAndKeepsARepeatedRowOnce) {
  const ImageItem whole = bandedItem(true, false, true);
  const ImageItem packed = bandedItem(true, true, true);
  const ImageItem distinctRows = bandedItem(true, true, false);
  for (int pattern = 0; pattern < 3; ++pattern)
    for (const auto& [x, y] : {std::pair{100, 200}, {-5, 40}, {630, 475}}) {
      const Surface expected = drawnOnGrey(whole, x, y, pattern), got = drawnOnGrey(packed, x, y, pattern);
      int wrong = 0;
      for (int sy = 0; sy < expected.height(); ++sy)
        for (int sx = 0; sx < expected.width(); ++sx) wrong += got.pixel(sx, sy) != expected.pixel(sx, sy);
      EXPECT_EQ(wrong, 0) << "pattern " << pattern << " at " << x << "," << y;
    }
  // The repeated band keeps none of its pixels: about a third of the drawn pixels fewer.
  EXPECT_LT(packed.drawableBytes(), distinctRows.drawableBytes() * 3 / 4);
  EXPECT_LT(distinctRows.drawableBytes(), whole.drawableBytes());
}

TEST(PatternDrawing, DrawsItsBandClippedAndSkipsBlackWhenTransparent) {
  constexpr std::uint16_t kBackground = 0x1234;
  const struct {
    int x, y;
  } places[] = {{100, 200}, {-5, 40}, {620, 40}, {300, -7}, {300, 475}, {-30, -8},
                {630, 475}, {-37, 0}, {640, 10}, {10, 480}, {10, -10}, {0, 0}};
  for (const bool transparent : {true, false}) {
    const ImageItem item = bandedItem(transparent);
    for (int pattern = 0; pattern < 3; ++pattern) {
      for (const auto& at : places) {
        Surface surface;
        surface.fill(kBackground);
        item.draw(surface, at.x, at.y, pattern);
        int wrong = 0;
        for (int y = 0; y < surface.height(); ++y) {
          for (int x = 0; x < surface.width(); ++x) {
            std::uint16_t expected = kBackground;
            const int sx = x - at.x, sy = y - at.y;
            if (sx >= 0 && sx < 37 && sy >= 0 && sy < 10) {
              const Rgb c = item.picture.pixel(sx, pattern * 10 + sy);
              if (!transparent || c != Rgb{}) expected = rgb565(c.r, c.g, c.b);
            }
            wrong += surface.pixel(x, y) != expected;
          }
        }
        EXPECT_EQ(wrong, 0) << "pattern " << pattern << " at " << at.x << "," << at.y
                            << (transparent ? " transparent" : " opaque");
      }
    }
  }
}

// Two colours of one sheet (the same pixels drawn, in other colours) keep one layout of their rows
// between them; a sheet drawn elsewhere keeps its own.
TEST(PatternDrawing, PackedSheetsDrawnAlikeShareTheirLayout) {
  const ImageItem first = bandedItem(true, true, true);
  ImageItem recoloured;
  recoloured.patternHeight = 10;
  recoloured.transparent = true;
  recoloured.packed = true;
  recoloured.picture = first.picture;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 37; ++x)
      if (const Rgb c = first.picture.pixel(x, y); c != Rgb{})
        recoloured.picture.setPixel(x, y, {c.b, c.r, static_cast<std::uint8_t>(c.g | 1)});
  recoloured.buildDrawable();
  const ImageItem other = bandedItem(true, true, false);
  EXPECT_TRUE(recoloured.sharesLayoutWith(first));
  EXPECT_FALSE(other.sharesLayoutWith(first));

  // Each still draws its own colours.
  const Surface a = drawnOnGrey(first, 3, 4, 1), b = drawnOnGrey(recoloured, 3, 4, 1);
  const Rgb c = recoloured.picture.pixel(0, 10), d = first.picture.pixel(0, 10);
  if (c != Rgb{}) {
    EXPECT_EQ(b.pixel(3, 4), rgb565(c.r, c.g, c.b));
    EXPECT_EQ(a.pixel(3, 4), rgb565(d.r, d.g, d.b));
  }
}

// Row k of the sheet holds one run of k + 1 drawn pixels between black ones, so that runs of every
// length from 1 to 40 are drawn, whole and clipped on either side.
TEST(PatternDrawing, RunsOfEveryLengthDrawExactlyTheirPixels) {
  for (const bool packed : {false, true}) {
    ImageItem item;
    item.patternHeight = 40;
    item.transparent = true;
    item.packed = packed;
    item.picture = Picture(44, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 1 + y % 3; x < 2 + y % 3 + y; ++x)
        item.picture.setPixel(x, y, {static_cast<std::uint8_t>(8 * x + 7), static_cast<std::uint8_t>(6 * y + 5), 99});
    item.buildDrawable();
    for (const int left : {0, -5, 610}) {
      const Surface surface = drawnOnGrey(item, left, 100, 0);
      int wrong = 0;
      for (int y = 95; y < 145; ++y)
        for (int x = 0; x < surface.width(); ++x) {
          const int sx = x - left, sy = y - 100;
          std::uint16_t expected = 0x8410;
          if (sx >= 0 && sx < 44 && sy >= 0 && sy < 40)
            if (const Rgb c = item.picture.pixel(sx, sy); c != Rgb{}) expected = rgb565(c.r, c.g, c.b);
          wrong += surface.pixel(x, y) != expected;
        }
      EXPECT_EQ(wrong, 0) << (packed ? "packed" : "whole") << " at " << left;
    }
  }
}

TEST(PatternDrawing, APatternBeyondTheSheetDrawsNothing) {
  const ImageItem item = bandedItem(true);
  Surface surface;
  surface.fill(7);
  surface.takeDirtyRects();
  item.draw(surface, 10, 10, 3);
  item.draw(surface, 10, 10, -1);
  EXPECT_FALSE(surface.anyDirty());
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(surface.pixel(x, y), 7);
}

}  // namespace
}  // namespace tavo
