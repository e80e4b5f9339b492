/*
 * Tests how the 640 by 480 picture reaches the display. The geometry gives the scale and the top
 * left corner of the picture, and the same values map the pointer back and place the converted
 * pixels. The conversion tests compare target buffers with values computed here, including the
 * pixels that must stay untouched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/presentation.h"

namespace tavo {
namespace {

TEST(DisplayGeometry, FullScreenScalesByTheLargestWholeFactorAndCentres) {
  struct Case {
    int width, height;
    bool fullScreen;
    int scale, left, top;
  };
  // The scale is the smaller of the two whole quotients: 1920 / 640 = 3 and 1080 / 480 = 2 give 2,
  // leaving margins of (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60. An odd margin rounds
  // down, as 639 / 2 = 319. A screen smaller than the picture keeps scale 1 and margins of 0, so
  // the picture is cut off at the right and bottom.
  for (const Case& c : std::vector<Case>{{640, 480 + kMenuBarHeight, false, 1, 0, kMenuBarHeight},
                                         {1024, 768, true, 1, 192, 144},
                                         {1280, 960, true, 2, 0, 0},
                                         {1920, 1080, true, 2, 320, 60},
                                         {2560, 1440, true, 3, 320, 0},
                                         {1279, 1024, true, 1, 319, 272},
                                         {600, 400, true, 1, 0, 0}}) {
    const DisplayGeometry g = geometryFor(c.width, c.height, c.fullScreen);
    EXPECT_EQ(g.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(g.left, c.left) << c.width << "x" << c.height;
    EXPECT_EQ(g.top, c.top) << c.width << "x" << c.height;
  }
}

TEST(DisplayGeometry, PointerMapsBackToDrawingAreaPixels) {
  const DisplayGeometry full = geometryFor(1920, 1080, true);
  struct Case {
    int wx, wy, x, y;
  };
  // The margin is taken off before dividing by the scale: (1599 - 320) / 2 = 639. In full screen
  // the result is held to the picture, so the border's far corner gives its last pixel.
  for (const Case& c : std::vector<Case>{{320, 60, 0, 0},
                                         {321, 61, 0, 0},
                                         {322, 62, 1, 1},
                                         {1599, 1019, 639, 479},
                                         {0, 0, 0, 0},          // on the black border: onto the picture
                                         {1919, 1079, 639, 479}}) {
    const auto p = full.toDrawingArea(c.wx, c.wy);
    EXPECT_EQ(p.x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(p.y, c.y) << c.wx << "," << c.wy;
  }
  const DisplayGeometry windowed = geometryFor(640, 480 + kMenuBarHeight, false);
  const auto inside = windowed.toDrawingArea(10, 20 + kMenuBarHeight);
  EXPECT_EQ(inside.x, 10);
  EXPECT_EQ(inside.y, 20);
  // Outside the window (a held button keeps the pointer) the position is passed on as it is.
  const auto outside = windowed.toDrawingArea(-5, -3);
  EXPECT_EQ(outside.x, -5);
  EXPECT_EQ(outside.y, -3 - kMenuBarHeight);
}

Surface patterned() {
  Surface s;
  // Neighbouring pixels differ by 131 across and 977 down, so a picture shifted by one pixel does
  // not match.
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.row(y)[x] = static_cast<std::uint16_t>(x * 131 + y * 977);
  return s;
}

// Each channel is widened to eight bits, red highest, and the top byte stays zero.
std::uint32_t expectedXrgb(std::uint16_t c) {
  return (std::uint32_t{red565(c)} << 16) | (std::uint32_t{green565(c)} << 8) | blue565(c);
}

TEST(ConvertRect, WritesOnlyTheScaledRectangleInEitherFormat) {
  const Surface picture = patterned();
  const DisplayGeometry g = geometryFor(1920, 1080, true);  // scale 2 at (320, 60)
  const Rect changed{16, 32, 48, 64};
  const Rect expectedWindow{320 + 32, 60 + 64, 320 + 96, 60 + 128};
  // Its top byte is not zero, so no converted pixel can be mistaken for an untouched one.
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;

  std::vector<std::uint32_t> xrgb(1920 * 1080, kUntouched);
  const Rect written =
      convertRect(picture, changed, g, {reinterpret_cast<std::uint8_t*>(xrgb.data()), 1920 * 4, 1920, 1080, 4, nullptr});
  EXPECT_EQ(written, expectedWindow);

  // A 16-bit target through a table that keeps RGB565 as it is.
  std::vector<std::uint32_t> identity(65536);
  // The table is indexed by the RGB565 value, so each entry equal to its index passes the pixel
  // through unchanged.
  for (std::uint32_t c = 0; c < 65536; ++c) identity[c] = c;
  std::vector<std::uint16_t> rgb565Target(1920 * 1080, 0xBEEF);
  convertRect(picture, changed, g,
              {reinterpret_cast<std::uint8_t*>(rgb565Target.data()), 1920 * 2, 1920, 1080, 2, identity.data()});

  int mismatches = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 1920 + static_cast<std::size_t>(x);
      // Right and bottom are exclusive, so the 32 by 32 change fills exactly 64 by 64 window
      // pixels.
      const bool in = x >= expectedWindow.left && x < expectedWindow.right && y >= expectedWindow.top &&
                      y < expectedWindow.bottom;
      if (!in) {
        mismatches += xrgb[i] != kUntouched || rgb565Target[i] != 0xBEEF;
        continue;
      }
      // Each picture pixel covers a block of two by two: window (352,124) and (353,125) both come
      // from (16,32).
      const std::uint16_t source = picture.pixel((x - 320) / 2, (y - 60) / 2);
      mismatches += xrgb[i] != expectedXrgb(source) || rgb565Target[i] != source;
    }
  EXPECT_EQ(mismatches, 0);
}

TEST(ConvertRect, ClipsToATargetSmallerThanThePicture) {
  const Surface picture = patterned();
  // Exactly the target's pixels: a write past them would be caught by the sanitizer build.
  std::vector<std::uint32_t> target(600 * 400, 0);
  const DisplayGeometry g = geometryFor(600, 400, true);
  const Rect written = convertRect(picture, picture.bounds(), g,
                                   {reinterpret_cast<std::uint8_t*>(target.data()), 600 * 4, 600, 400, 4, nullptr});
  // The returned rectangle is the part really written, cut to the target and not the size asked
  // for.
  EXPECT_EQ(written, (Rect{0, 0, 600, 400}));
  EXPECT_EQ(target[399 * 600 + 599], expectedXrgb(picture.pixel(599, 399)));
  // This rectangle begins at column 620, wholly beyond the 600 columns of the target, so nothing
  // is left to write.
  EXPECT_TRUE(convertRect(picture, {620, 0, 640, 16}, g,
                          {reinterpret_cast<std::uint8_t*>(target.data()), 600 * 4, 600, 400, 4, nullptr})
                  .empty());
}

TEST(ConvertRect, UnscaledEveryRGB565ValueBecomesItsWidenedXrgb) {
  // Every one of the 65536 values, in rows of a width that is no multiple of eight.
  Surface picture;
  // 601 values a row put the last one, 65535, in row 109, which is why the rectangle below is 110
  // rows high.
  for (int i = 0; i < 65536; ++i) picture.row(i / 601)[i % 601] = static_cast<std::uint16_t>(i);
  const DisplayGeometry g = geometryFor(640, 480 + kMenuBarHeight, false);
  std::vector<std::uint32_t> window(640 * 500, 0xDEADBEEF);
  const Rect r{0, 0, 601, 110};
  convertRect(picture, r, g, {reinterpret_cast<std::uint8_t*>(window.data()), 640 * 4, 640, 500, 4, nullptr});
  int mismatches = 0;
  // In a window the picture starts below the menu bar, so its rows are looked up kMenuBarHeight
  // further down.
  for (int i = 0; i < 65536; ++i)
    mismatches += window[static_cast<std::size_t>(i / 601 + kMenuBarHeight) * 640 + static_cast<std::size_t>(i % 601)] !=
                  expectedXrgb(static_cast<std::uint16_t>(i));
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(window[kMenuBarHeight * 640 + 601], 0xDEADBEEFu);  // right of the rectangle
}

}  // namespace
}  // namespace tavo
