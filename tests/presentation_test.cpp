#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/widgets/overlay.h"
#include "platform/widgets/presentation.h"

namespace tavo {
namespace {

TEST(DisplayGeometry, FullScreenFillsTheScreenByAWholeFactorOrSmoothly) {
  // A whole factor where it fills 85 % of the height, else the largest 4:3 size, filtered.
  struct Case {
    int width, height;
    bool fullScreen;
    int scale, left, top, pictureWidth, pictureHeight;
  };
  for (const Case& c : std::vector<Case>{{640, 480 + kMenuBarHeight, false, 1, 0, kMenuBarHeight, 640, 480},
                                         {640, 480, true, 1, 0, 0, 640, 480},
                                         {1280, 960, true, 2, 0, 0, 1280, 960},
                                         {1920, 1080, true, 2, 320, 60, 1280, 960},
                                         {2560, 1440, true, 3, 320, 0, 1920, 1440},
                                         {2560, 1600, true, 3, 320, 80, 1920, 1440},
                                         {3840, 2160, true, 4, 640, 120, 2560, 1920},
                                         {1366, 768, true, 0, 171, 0, 1024, 768},
                                         {1280, 800, true, 0, 107, 0, 1066, 800},
                                         {1024, 768, true, 0, 0, 0, 1024, 768},
                                         {1920, 1200, true, 0, 160, 0, 1600, 1200},
                                         {1279, 1024, true, 0, 0, 32, 1279, 959},
                                         {640, 600, true, 1, 0, 60, 640, 480},  // the 4:3 fit is 1x
                                         {600, 400, true, 0, 33, 0, 533, 400},
                                         {1, 1, true, 0, 0, 0, 1, 1},
                                         {0, -5, true, 0, 0, 0, 1, 1}}) {
    const DisplayGeometry g = geometryFor(c.width, c.height, c.fullScreen);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(g.scale, c.scale);
    EXPECT_EQ(g.smooth(), c.scale == 0);
    EXPECT_EQ(g.pictureInWindow(), (Rect{c.left, c.top, c.left + c.pictureWidth, c.top + c.pictureHeight}));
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

// At 1.6x (1366 x 768) a window pixel belongs to the picture pixel whose area holds its centre:
// picture pixel p covers window pixels from 171 + 1.6 p on.
TEST(DisplayGeometry, AtANonWholeScaleThePointerMapsBackToThePixelUnderIt) {
  const DisplayGeometry g = geometryFor(1366, 768, true);
  ASSERT_TRUE(g.smooth());
  struct Case {
    int wx, wy, x, y;
  };
  for (const Case& c : std::vector<Case>{{171, 0, 0, 0},
                                         {172, 1, 0, 0},
                                         {173, 2, 1, 1},  // centre 2.5 / 1.6 = 1.56
                                         {174, 3, 2, 2},  // centre 3.5 / 1.6 = 2.19
                                         {175, 4, 2, 2},
                                         {171 + 8, 8, 5, 5},
                                         {171 + 1023, 767, 639, 479},
                                         {100, 300, 0, 187},  // on the black beside it: onto its edge
                                         {1365, 0, 639, 0}}) {
    const auto p = g.toDrawingArea(c.wx, c.wy);
    EXPECT_EQ(p.x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(p.y, c.y) << c.wx << "," << c.wy;
  }
  // Every picture pixel is reached, in order, and the window pixels over its middle map back to it.
  int previous = -1;
  for (int wx = g.left; wx < g.left + g.width; ++wx) {
    const int x = g.toDrawingArea(wx, 0).x;
    EXPECT_TRUE(x == previous || x == previous + 1) << wx;
    previous = x;
  }
  EXPECT_EQ(previous, 639);
  for (int x = 0; x < 640; x += 37) {
    const int middle = g.left + (2 * x + 1) * g.width / 1280;
    EXPECT_EQ(g.toDrawingArea(middle, 0).x, x);
  }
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
  const DisplayGeometry g = DisplayGeometry::whole(1, 0, 0);
  const Rect written = convertRect(picture, picture.bounds(), g,
                                   {reinterpret_cast<std::uint8_t*>(target.data()), 600 * 4, 600, 400, 4, nullptr});
  EXPECT_EQ(written, (Rect{0, 0, 600, 400}));
  EXPECT_EQ(target[399 * 600 + 599], expectedXrgb(picture.pixel(599, 399)));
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

namespace tavo {
namespace {

// A plain layer of one colour.
class Plate : public Overlay {
 public:
  Plate(Rect at, std::uint16_t colour) : colour_(colour) {
    moveTo(at.left, at.top);
    setSize(at.width(), at.height());
  }

 private:
  void paintFresh(Pixmap& pixels) override { pixels.resize(width(), height(), colour_); }
  std::uint16_t colour_;
};

struct SmoothWindow {
  static constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  int width = 1366, height = 768;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, kUntouched);
  PixelTarget target() {
    return {reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, width, height, 4, nullptr};
  }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Full screen at 1366 x 768 shows the picture at 1.6x through the filter: a plain picture stays
// plain to its very edges, and nothing outside the picture's place is written.
TEST(SmoothPresentation, APlainPictureStaysPlainToItsEdges) {
  Surface picture;
  picture.fill(rgb565(40, 80, 200));
  const DisplayGeometry g = geometryFor(1366, 768, true);
  SmoothWindow window;
  const Rect written = presentLayers(picture, {}, picture.bounds(), g, window.target());
  EXPECT_EQ(written, g.pictureInWindow());
  int wrong = 0;
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x)
      wrong += window.at(x, y) != (g.pictureInWindow().contains(x, y) ? expectedXrgb(rgb565(40, 80, 200))
                                                                      : SmoothWindow::kUntouched);
  EXPECT_EQ(wrong, 0);
}

// An edge between black and white becomes a ramp a pixel or two wide, the same on every row:
// no row or column is doubled as a whole-number scale of 1.6 would have it.
TEST(SmoothPresentation, AnEdgeBecomesAnEvenRamp) {
  Surface picture;
  picture.fill(0);
  picture.fillRect({321, 0, 640, 480}, 0xFFFF);
  const DisplayGeometry g = geometryFor(1366, 768, true);
  SmoothWindow window;
  presentLayers(picture, {}, picture.bounds(), g, window.target());
  const int edge = g.left + 321 * g.width / 640;  // the window column where white begins
  std::vector<std::uint32_t> row0;
  for (int x = edge - 4; x <= edge + 4; ++x) row0.push_back(window.at(x, 0) & 0xFF);
  EXPECT_EQ(row0.front(), 0u);
  EXPECT_EQ(row0.back(), 255u);
  EXPECT_TRUE(std::is_sorted(row0.begin(), row0.end()));
  EXPECT_GE(std::count_if(row0.begin(), row0.end(), [](std::uint32_t v) { return v > 0 && v < 255; }), 1);
  for (int y = 1; y < window.height; ++y)
    for (int x = edge - 4; x <= edge + 4; ++x) ASSERT_EQ(window.at(x, y), window.at(x, 0)) << x << "," << y;
}

// A picture presented in pieces, tile by tile in any order, with a dialog over it, is the picture
// presented at once: no seam where two pieces meet, and a changed pixel presented alone leaves
// what a whole presentation of the changed picture shows.
TEST(SmoothPresentation, PiecesMeetWithoutSeams) {
  for (const auto& [width, height] : {std::pair{1366, 768}, {1280, 800}, {600, 400}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Surface picture = patterned();
    Plate dialog({200, 150, 437, 301}, rgb565(192, 192, 192));
    const std::vector<Overlay*> layers{&dialog};
    const DisplayGeometry g = geometryFor(width, height, true);
    ASSERT_TRUE(g.smooth());
    SmoothWindow whole{width, height}, pieces{width, height};
    presentLayers(picture, layers, picture.bounds(), g, whole.target());
    std::vector<Rect> tiles;
    for (int y = 0; y < 480; y += 16)
      for (int x = 0; x < 640; x += 16) tiles.push_back({x, y, x + 16, y + 16});
    std::mt19937 random(3);
    std::shuffle(tiles.begin(), tiles.end(), random);
    for (const Rect& t : tiles) presentLayers(picture, layers, t, g, pieces.target());
    EXPECT_TRUE(whole.pixels == pieces.pixels);

    for (const auto& [x, y] : {std::pair{0, 0}, {317, 100}, {639, 479}, {199, 200}, {201, 151}}) {
      picture.row(y)[x] = static_cast<std::uint16_t>(picture.row(y)[x] ^ 0xFFFF);
      presentLayers(picture, layers, {x, y, x + 1, y + 1}, g, pieces.target());
    }
    presentLayers(picture, layers, picture.bounds(), g, whole.target());
    EXPECT_TRUE(whole.pixels == pieces.pixels);
  }
}

}  // namespace
}  // namespace tavo
