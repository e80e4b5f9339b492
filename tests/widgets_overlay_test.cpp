// Overlays over the back surface: what a flip presents when they appear, change, move and go,
// the back surface left untouched under them, their place in a full-screen picture scaled by
// two, and the dialog face found for "Tahoma".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "font_needs.h"
#include "platform/headless/headless_host.h"
#include "platform/widgets/presentation.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/message_box.h"

namespace tavo {
namespace {

// Colours are compared as the 16-bit surface stores them, with 5 bits for red and blue and 6 for
// green, because the lower bits of an 8-bit value do not survive there.
bool same565(Rgb a, Rgb b) { return rgb565(a) == rgb565(b); }

// A back surface in which every pixel differs from its neighbours.
void pattern(Surface& s) {
  // The mask 0x7BEF clears the top bit of red, green and blue, so the pattern stays dark and
  // cannot be mistaken for a light dialog colour. Pixel (1, 0) becomes 7 and (0, 1) becomes 13.
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.row(y)[x] = static_cast<std::uint16_t>((x * 7 + y * 13) & 0x7BEF);
  // The pixels were written straight through row(), so the change has to be reported for the next
  // flip to present it.
  s.markDirty(s.bounds());
}

Rgb backAt(const Surface& s, int x, int y) {
  const std::uint16_t c = s.pixel(x, y);
  return {red565(c), green565(c), blue565(c)};
}

struct Presented {
  std::int64_t rects, pixels;
};

// The host's counts keep growing, so the cost of one flip is the difference between the readings
// before and after it.
Presented flipCounting(HeadlessHost& host) {
  const PresentationCount before = host.presented();
  host.flip();
  const PresentationCount after = host.presented();
  return {after.rects - before.rects, after.pixels - before.pixels};
}

// The order of the members matters: the dialog is built with the host's text renderer, and value
// refers to a control added to the dialog.
struct OverlayFixture : ::testing::Test {
  HeadlessHost host;
  Dialog dialog{host.text(), "Uwaga!", 200, 100};
  StaticText& value = dialog.add<StaticText>(Rect{20, 20, 61, 40}, "100");

  OverlayFixture() {
    host.initializeDisplay(false);
    pattern(host.surface());
    // This flip presents the pattern, so each test starts with nothing waiting and counts only
    // what it causes itself.
    host.flip();
    dialog.centreOn(host.surface().bounds());
  }
};

TEST_F(OverlayFixture, AFlipWithNothingChangedPresentsNothing) {
  EXPECT_EQ(flipCounting(host).rects, 0);
  host.showOverlay(dialog);
  // The overlay's first appearance is presented here, uncounted, so that the three flips after it
  // must find nothing to do.
  host.flip();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(flipCounting(host).rects, 0) << i;
}

TEST_F(OverlayFixture, ShowingPresentsTheOverlaysAreaAndHidingShowsTheBackSurfaceAgain) {
  const Surface before = host.surface();
  host.showOverlay(dialog);
  const Presented shown = flipCounting(host);
  const Rect b = dialog.bounds();
  EXPECT_GE(shown.pixels, std::int64_t{b.width()} * b.height());
  // The upper bound lets the area be presented twice at most, which still rules out a full redraw
  // of the picture.
  EXPECT_LE(shown.pixels, 2 * std::int64_t{b.width()} * b.height());
  const int cx = b.right - 4, cy = b.top + 10;  // the right end of the caption bar
  EXPECT_TRUE(same565(host.screenPixel(cx, cy), classic::kCaptionEnd));
  EXPECT_TRUE(same565(host.screenPixel(b.left + 100, b.bottom - 10), classic::kFace));
  // The columns b.left - 1 and b.right are the first ones outside the box, right being exclusive,
  // so the overlay must not spill into them.
  EXPECT_TRUE(same565(host.screenPixel(b.left - 1, cy), backAt(host.surface(), b.left - 1, cy)));
  EXPECT_TRUE(same565(host.screenPixel(b.right, cy), backAt(host.surface(), b.right, cy)));

  host.hideOverlay(dialog);
  const Presented hidden = flipCounting(host);
  EXPECT_GE(hidden.pixels, std::int64_t{b.width()} * b.height());
  for (auto [x, y] : {std::pair{cx, cy}, {b.left + 100, b.bottom - 10}, {b.right - 1, b.bottom - 1}})
    EXPECT_TRUE(same565(host.screenPixel(x, y), backAt(host.surface(), x, y)));
  // The whole back surface is compared as one run of 640 * 480 values from row 0, which relies on
  // its rows following each other without gaps.
  EXPECT_EQ(std::vector<std::uint16_t>(before.row(0), before.row(0) + 640 * 480),
            std::vector<std::uint16_t>(host.surface().row(0), host.surface().row(0) + 640 * 480));
}

TEST_F(OverlayFixture, AChangedControlPresentsOnlyItsOwnArea) {
  host.showOverlay(dialog);
  host.flip();
  value.setText("75");
  const Presented changed = flipCounting(host);
  // The control's rectangle is 41 by 20, so 820 pixels are expected. All of it is needed even for
  // the shorter text, since the third digit of the old one must go.
  EXPECT_EQ(changed.rects, 1);
  EXPECT_EQ(changed.pixels, std::int64_t{value.width()} * value.height());
  // The back surface changing under the dialog is presented there too, and stays hidden.
  host.surface().fillRect({dialog.left() + 50, dialog.top() + 50, dialog.left() + 60, dialog.top() + 60}, 0xF800);
  const Presented under = flipCounting(host);
  EXPECT_GT(under.pixels, 0);
  // The point (55, 55) lies in the middle of the red square just filled, yet the screen must show
  // the dialog's face.
  EXPECT_TRUE(same565(host.screenPixel(dialog.left() + 55, dialog.top() + 55), classic::kFace));
}

TEST_F(OverlayFixture, MovingPresentsTheOldAndTheNewPlace) {
  host.showOverlay(dialog);
  host.flip();
  const Rect old = dialog.bounds();
  // The shift is smaller than the dialog, so the old and new places overlap. They are still
  // presented as two full rectangles, and the shared part counts twice.
  dialog.moveTo(old.left + 100, old.top + 50);
  const Presented moved = flipCounting(host);
  EXPECT_EQ(moved.rects, 2);
  EXPECT_EQ(moved.pixels, 2 * std::int64_t{old.width()} * old.height());
  EXPECT_TRUE(same565(host.screenPixel(old.left + 2, old.top + 2), backAt(host.surface(), old.left + 2, old.top + 2)));
  // The new top is old.top + 50, so old.top + 60 is again 10 below it, in the caption bar, 4 from
  // the new right edge.
  EXPECT_TRUE(same565(host.screenPixel(old.right + 100 - 4, old.top + 60), classic::kCaptionEnd));
}

TEST_F(OverlayFixture, AModalDialogNeverWritesIntoTheBackSurface) {
  struct Game : EventSink {};
  Game game;
  const Surface before = host.surface();
  MessageBoxContent content;
  content.text = "Czy na pewno chcesz przerwać grę?";
  host.queueKey(vk::kTab);
  host.queueText("x");
  host.queueKey(vk::kEnter);
  // The game flips on every frame while the box is up, so the box is really presented during the
  // test and any drawing into the back surface would be caught.
  struct Flipper : EventSink {
    HeadlessHost& h;
    explicit Flipper(HeadlessHost& host) : h(host) {}
    void onFrameTimer() override { h.flip(); }
  } flipper(host);
  showMessageBox(host, flipper, content);
  // The box is gone by now; one more flip brings the back surface to the screen again where it
  // stood.
  host.flip();
  EXPECT_EQ(std::vector<std::uint16_t>(before.row(0), before.row(0) + 640 * 480),
            std::vector<std::uint16_t>(host.surface().row(0), host.surface().row(0) + 640 * 480));
  EXPECT_TRUE(same565(host.screenPixel(320, 240), backAt(host.surface(), 320, 240)));
}

TEST(OverlayFullScreen, ScaledByTwoTheOverlayIsCentredAndThePointerMapsBackExactly) {
  HeadlessHost host;
  Dialog dialog(host.text(), "Nowy rekord!", 378, 160);
  Button& ok = dialog.add<Button>(Rect{152, 128, 227, 153}, "OK");
  dialog.setDefaultButton(&ok);
  dialog.centreOn(host.surface().bounds());
  dialog.prepare();
  // The picture is 640 by 480. Twice that, 1280 by 960, fits into 1920 by 1080, while three times
  // would be 1440 high and does not.
  const DisplayGeometry g = geometryFor(1920, 1080, true);
  ASSERT_EQ(g.scale, 2);
  std::vector<std::uint32_t> window(1920 * 1080, 0);
  // The row length is given in bytes, 1920 pixels of 4 bytes each.
  const PixelTarget target{reinterpret_cast<std::uint8_t*>(window.data()), 1920 * 4, 1920, 1080, 4, nullptr};
  std::vector<Overlay*> layers{&dialog};
  presentLayers(host.surface(), layers, dialog.bounds(), g, target);
  // The middle of the OK button on the screen...
  const int bx = dialog.left() + dialog.clientLeft() + ok.left(), by = dialog.top() + dialog.clientTop() + ok.top();
  // A drawing-area position becomes a window position by scaling first and then adding the
  // picture's offset, the reverse of toDrawingArea.
  const int wx = g.left + (bx + ok.width() / 2) * g.scale, wy = g.top + (by + ok.height() / 2) * g.scale;
  // ...is where the dialog's own picture of it lies, doubled.
  const std::uint32_t face = (std::uint32_t{red565(rgb565(classic::kFace))} << 16) |
                             (std::uint32_t{green565(rgb565(classic::kFace))} << 8) | blue565(rgb565(classic::kFace));
  // Three pixels in from the button's left edge, at half its height, lies plain face between the
  // frame and the caption.
  EXPECT_EQ(window[static_cast<std::size_t>(wy) * 1920 + static_cast<std::size_t>(g.left + (bx + 3) * 2)], face);
  EXPECT_EQ(window[static_cast<std::size_t>(g.top + by * 2) * 1920 + static_cast<std::size_t>(g.left + bx * 2 + 1)],
            0u);  // the default frame, two window pixels wide
  // The centre of the dialog is the centre of the screen.
  EXPECT_EQ(g.left + (dialog.left() * 2 + dialog.width()), 960 + (dialog.width() % 2));
  // A click there reaches the button through the mapping back.
  int clicks = 0;
  ok.onClick = [&] { ++clicks; };
  // On the screen the button is 150 by 50, so offsets of 60 and 20 from its middle stay inside.
  // With (-60, -20) the click lands 7 from its left edge and 2 from its top in drawing pixels.
  for (auto [dx, dy] : {std::pair{0, 0}, {1, 1}, {-60, -20}, {60, 20}}) {
    const auto p = g.toDrawingArea(wx + dx, wy + dy);
    // The dialog takes mouse positions relative to its client area, so both its place and its
    // client offset are subtracted.
    const int cx = p.x - dialog.left() - dialog.clientLeft(), cy = p.y - dialog.top() - dialog.clientTop();
    dialog.mouseButton(MouseButton::Left, true, cx, cy);
    dialog.mouseButton(MouseButton::Left, false, cx, cy);
  }
  EXPECT_EQ(clicks, 4);
}

TEST(OverlayFullScreen, TheMenuBarStripIsShownAboveThePictureOnlyWhenWindowed) {
  HeadlessHost host;
  host.initializeDisplay(false);
  host.flip();
  // In a window the strip lies above the picture, so its pixels have negative y.
  EXPECT_TRUE(same565(host.screenPixel(600, -10), classic::kFace));
  host.initializeDisplay(true);
  host.surface().fill(0x001F);
  host.flip();
  EXPECT_TRUE(same565(host.screenPixel(600, 5), {0, 0, 255}));
  host.setMenuBarShown(true);
  const Presented bar = flipCounting(host);
  // In full screen the strip covers the top rows of the picture, and showing it must present those
  // rows and nothing more.
  EXPECT_EQ(bar.pixels, 640 * kMenuBarHeight);
  EXPECT_TRUE(same565(host.screenPixel(600, 5), classic::kFace));
  host.setMenuBarShown(false);
  host.flip();
  EXPECT_TRUE(same565(host.screenPixel(600, 5), {0, 0, 255}));
}

TEST(DialogFace, TahomaResolvesToAFaceWithEveryPolishLetter) {
  auto text = makeTextRenderer();
  // Which face stands in for Tahoma depends on the machine: the Wine font if it is installed, else
  // DejaVu Sans. The test is skipped when neither can be had.
  const bool wineTahoma = std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf");
  if (!wineTahoma)
    if (const std::string missing = testing::missingFace(*text, {"DejaVu Sans", 11, false}, "DejaVu Sans", "fonts-dejavu-core");
        !missing.empty())
      GTEST_SKIP() << "without the Tahoma of fonts-wine: " << missing;
  for (bool bold : {false, true}) {
    const FontSpec font{"Tahoma", 11, bold};
    EXPECT_EQ(text->faceFamily(font), wineTahoma ? "Tahoma" : "DejaVu Sans");
    for (char32_t cp : std::u32string(U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"))
      EXPECT_TRUE(text->hasGlyph(font, cp)) << static_cast<std::uint32_t>(cp) << (bold ? " bold" : "");
    EXPECT_FALSE(text->hasGlyph(font, 0xE000));  // private use: no face has it
  }
  // Bold is drawn heavier than regular.
  const auto ink = [&](bool bold) {
    // Black text is drawn on white and the dark pixels are counted. A value below 0x8000 has red's
    // top bit clear, so a faint smoothed edge pixel does not count.
    Surface s;
    s.fill(0xFFFF);
    text->draw(s, 0, 0, {"Tahoma", 13, bold}, {0, 0, 0}, "Podaj swoje imię");
    int dark = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 200; ++x) dark += s.pixel(x, y) < 0x8000;
    return dark;
  };
  // Bold must have over a quarter more dark pixels: 400 in regular ask for at least 501.
  EXPECT_GT(ink(true), ink(false) * 5 / 4);
}

TEST(DialogFace, TextIntoAPixmapStaysInsideItsClip) {
  auto text = makeTextRenderer();
  Pixmap pixmap(120, 40, 0xFFFF);
  const Rect clip{10, 5, 60, 30};
  // The text starts at -30, left of both pixmap and clip, so its beginning has to be cut off.
  const Rect changed = text->drawInto(pixmap.view(), clip, -30, 0, {"Tahoma", 16, true}, {0, 0, 0},
                                      "Pierwsze miejsce na liście");
  EXPECT_FALSE(changed.empty());
  // Cutting the changed area to the clip must leave it as it was, which holds only if it lies
  // wholly inside.
  EXPECT_EQ(intersection(changed, clip), changed);
  int outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) outside += !clip.contains(x, y) && pixmap.pixel(x, y) != 0xFFFF;
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(text->drawInto(pixmap.view(), {}, 0, 0, {"Tahoma", 11, false}, {}, "x").empty());
  // This clip begins at x 200, beyond the pixmap's width of 120, so like the empty clip before it
  // nothing is drawn and the changed area is empty.
  EXPECT_TRUE(text->drawInto(pixmap.view(), {200, 0, 300, 40}, 0, 0, {"Tahoma", 11, false}, {}, "x").empty());
}

}  // namespace
}  // namespace tavo
