// The real game's picture when the display changes, on X servers of the tests' own: full screen on
// a laptop's screen filled by the smooth picture, a move played there by clicks on the squares;
// the window's place kept by a zoom out and in, with a window manager and without; and a burst of
// switches made while the window is in the background ending with the whole picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/widgets/presentation.h"
#include "rules/settings_file.h"
#include "test_support.h"
#include "window/desktop_support.h"
#include "window/focus_elsewhere.h"
#include "window/window_reader.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using window::RealGame;
using window::Shot;
using window::WindowManager;
using window::WindowReader;
using namespace std::chrono_literals;

constexpr const char* kCaption = "Tavo dla Windows";
constexpr int kBoardLeft = 158, kBoardTop = 41;  // the default 9 x 9 board
constexpr int kPreviewLeft = 587, kPreviewTop = 19;

// A board that stays still: no idle animations, and the system's arrow instead of the large cursor.
void writeStillSettings(const std::filesystem::path& folder) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  setDefaults(o, p, r);
  o.extraAnimations = 0;
  o.bigCursor = 0;
  ASSERT_TRUE(saveSettings(folder / "tavo.kfg", o, p));
}

// The window pixel whose centre lies in the middle of picture pixel (x, y).
window::Point windowPixelOf(const DisplayGeometry& g, int x, int y) {
  return {g.left + static_cast<int>((2LL * x + 1) * g.width / (2 * kSurfaceWidth)),
          g.top + static_cast<int>((2LL * y + 1) * g.height / (2 * kSurfaceHeight))};
}

Rgb seen(const Shot& s, const DisplayGeometry& g, int x, int y) {
  const window::Point p = windowPixelOf(g, x, y);
  return s.at(p.x, p.y);
}

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= tolerance;
}

// A square (or preview slot) shows a piece when its middle is far from the plain stone tile's,
// allowing for the filter.
bool showsAPiece(const Shot& s, const DisplayGeometry& g, const Picture& tile, int left, int top) {
  int differing = 0;
  for (auto [dx, dy] : {std::pair{22, 22}, {12, 22}, {32, 22}, {22, 12}, {22, 32}})
    differing += !near(seen(s, g, left + dx, top + dy), tile.pixel(dx, dy), 60);
  return differing >= 3;
}

std::vector<std::pair<int, int>> pieces(const Shot& s, const DisplayGeometry& g, const Picture& tile) {
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (showsAPiece(s, g, tile, kBoardLeft + 44 * x, kBoardTop + 44 * y)) found.emplace_back(x, y);
  return found;
}

// The whole playing screen: the menu bar over it in a window, the digits of the score, the
// preview's three balls and the first balls on the board.
bool wholePlayingScreen(const Shot& s, const DisplayGeometry& g, bool windowed, const Picture& tile) {
  if (windowed && !window::isFace(s.at(600 * g.scale, kMenuBarHeight / 2 * g.scale))) return false;
  int white = 0;
  for (int y = 50; y < 78; ++y)
    for (int x = 20; x < 108; ++x) white += near(seen(s, g, x, y), {255, 255, 255}, 30);
  if (white < 40) return false;
  for (int slot = 0; slot < 3; ++slot)
    if (!showsAPiece(s, g, tile, kPreviewLeft, kPreviewTop + 44 * slot)) return false;
  return pieces(s, g, tile).size() == 3;
}

// Window pixels further than `tolerance` in a channel from the picture filtered as `g` places
// it, black around it; the comment line at the bottom, which moves, aside.
int unlikeThePicture(const Shot& s, const Surface& picture, const DisplayGeometry& g, int tolerance) {
  std::vector<std::uint32_t> expected(static_cast<std::size_t>(s.width) * s.height, 0);
  presentLayers(picture, {}, picture.bounds(), g,
                {reinterpret_cast<std::uint8_t*>(expected.data()), s.width * 4, s.width, s.height, 4, nullptr});
  const int commentTop = g.toWindow({0, 460, kSurfaceWidth, kSurfaceHeight}).top;
  int unlike = 0;
  for (int y = 0; y < std::min(s.height, commentTop); ++y)
    for (int x = 0; x < s.width; ++x) {
      const std::uint32_t e = expected[static_cast<std::size_t>(y) * s.width + x];
      const Rgb c = s.at(x, y);
      unlike += std::abs(c.r - int(e >> 16 & 255)) > tolerance || std::abs(c.g - int(e >> 8 & 255)) > tolerance ||
                std::abs(c.b - int(e & 255)) > tolerance;
    }
  return unlike;
}

class DisplayChangeWindow : public window::WindowTest {
 protected:
  struct Laptop {
    int width, height;
    WindowManager manager;
    const char* keepAs;
  };
  void fullScreenFillsTheScreen(const Laptop& screen);
  void zoomingOutAndInKeepsThePlace(WindowManager manager);
  void aBurstInTheBackgroundEndsWhole(WindowManager manager);

  testing::TempDir dir_;
};

// Full screen on a screen whose whole-number scale would be 1: the picture fills its height,
// filtered smoothly (the picture of the window at 1x through the game's own filter, within what
// the server's filter rounds otherwise), black beside it; a ball clicked there and then a free
// square beside it moves.
void DisplayChangeWindow::fullScreenFillsTheScreen(const Laptop& screen) {
  ASSERT_TRUE(useDisplay(screen.width, screen.height, screen.manager)) << "Xvfb did not start";
  if (screen.manager != WindowManager::None && !windowManager()) GTEST_SKIP() << "no window manager (openbox)";
  writeStillSettings(dir_.path());
  const auto tile = decodeBmp(builtinResource("BITMAP_KRATKA"));
  ASSERT_TRUE(tile);
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  WindowReader reader(display(), kCaption);
  ASSERT_TRUE(reader.found());

  // At 1x in a window: the picture as the game draws it, the pointer resting below the board.
  const DisplayGeometry windowed = geometryFor(kSurfaceWidth, kSurfaceHeight + kMenuBarHeight, false);
  game.xdo("mousemove --window " + game.window() + " 300 " + std::to_string(kMenuBarHeight + 470));
  game.key("F2");
  std::optional<Shot> last;
  const auto flat = game.captureWhen([&](const Shot& s) {
    const bool settled = last && last->rgb == s.rgb && pieces(s, windowed, *tile).size() == 3;
    last = s;
    return settled;
  });
  ASSERT_TRUE(flat);
  ASSERT_EQ(pieces(*flat, windowed, *tile).size(), 3u);
  Surface picture;
  for (int y = 0; y < kSurfaceHeight; ++y)
    for (int x = 0; x < kSurfaceWidth; ++x) {
      const Rgb c = flat->drawingArea(x, y);
      picture.row(y)[x] = rgb565(c.r, c.g, c.b);
    }

  game.key("F4");
  const DisplayGeometry g = geometryFor(screen.width, screen.height, true);
  ASSERT_TRUE(g.smooth());
  EXPECT_EQ(g.height, screen.height);
  const window::Point rest = windowPixelOf(g, 300, 470);  // the same picture pixel
  game.xdo("mousemove " + std::to_string(rest.x) + " " + std::to_string(rest.y));
  const auto full = game.captureWhen(
      [&](const Shot& s) { return s.width == screen.width && unlikeThePicture(s, picture, g, 8) == 0; }, screen.keepAs);
  ASSERT_TRUE(full);
  ASSERT_EQ(full->width, screen.width) << "not full screen";
  EXPECT_EQ(unlikeThePicture(*full, picture, g, 8), 0);

  // The first ball to a free square beside it, by clicks at the window pixels of their middles.
  const std::vector<std::pair<int, int>> balls = pieces(*flat, windowed, *tile);
  const auto occupied = [&](int x, int y) {
    return std::find(balls.begin(), balls.end(), std::pair{x, y}) != balls.end();
  };
  const auto [bx, by] = balls.front();
  int tx = -1, ty = -1;
  for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}})
    if (bx + dx >= 0 && bx + dx < 9 && by + dy >= 0 && by + dy < 9 && !occupied(bx + dx, by + dy)) {
      tx = bx + dx;
      ty = by + dy;
      break;
    }
  ASSERT_GE(tx, 0);
  const window::Point from = windowPixelOf(g, kBoardLeft + 44 * bx + 22, kBoardTop + 44 * by + 22);
  const window::Point to = windowPixelOf(g, kBoardLeft + 44 * tx + 22, kBoardTop + 44 * ty + 22);
  game.click(from.x, from.y);
  // As a player sees the ball taken (its square tinted blue, under the pointer's pink) before
  // tapping where it goes: two taps before one tick are one click, where the pointer is then.
  const auto selected = [&](const Shot& s) {
    const Rgb c = seen(s, g, kBoardLeft + 44 * bx + 3, kBoardTop + 44 * by + 3);
    return c.b >= 245 && c.b - c.g > 40;
  };
  const auto taken = game.captureWhen(selected);
  ASSERT_TRUE(taken && selected(*taken)) << "the ball taken";
  game.click(to.x, to.y);
  // The move scored nothing, so three new balls come.
  const auto moved = game.captureWhen([&](const Shot& s) { return pieces(s, g, *tile).size() == 6; });
  ASSERT_TRUE(moved);
  EXPECT_TRUE(showsAPiece(*moved, g, *tile, kBoardLeft + 44 * tx, kBoardTop + 44 * ty)) << "the ball arrived";
  EXPECT_EQ(pieces(*moved, g, *tile).size(), 6u);
}

TEST_F(DisplayChangeWindow, FullScreenFillsA1366x768ScreenSmoothlyAndAClickLandsOnItsSquare) {
  fullScreenFillsTheScreen({1366, 768, WindowManager::Openbox, "display-fullscreen-1366x768.png"});
}

TEST_F(DisplayChangeWindow, FullScreenFillsA1280x800ScreenSmoothlyAndAClickLandsOnItsSquare) {
  fullScreenFillsTheScreen({1280, 800, WindowManager::None, "display-fullscreen-1280x800.png"});
}

// Moved by the player, the window at zoom 2 zooms out about its centre and comes back to the
// very pixel it stood on.
void DisplayChangeWindow::zoomingOutAndInKeepsThePlace(WindowManager manager) {
  ASSERT_TRUE(useDisplay(1920, 1080, manager)) << "Xvfb did not start";
  if (manager != WindowManager::None && !windowManager()) GTEST_SKIP() << "no window manager (openbox)";
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  WindowReader reader(display(), kCaption);
  ASSERT_TRUE(reader.found());
  const auto sized = [&](int width, int height) {
    return window::within(5, [&] { return reader.size().width == width && reader.size().height == height; });
  };
  ASSERT_TRUE(sized(1280, 1000)) << "the automatic zoom of a screen this tall is 2";
  game.xdo("windowmove " + game.window() + " 150 30");
  ASSERT_TRUE(window::within(5, [&] { return reader.position().x < 300; })) << "the window did not move";
  std::this_thread::sleep_for(300ms);  // the window manager's last word on the move
  const WindowReader::Position start = reader.position();

  game.key("ctrl+minus");
  ASSERT_TRUE(sized(640, 500));
  window::within(5, [&] { return reader.position().x == start.x + 320; });
  const WindowReader::Position out = reader.position();
  EXPECT_EQ(out.x + 320, start.x + 640) << "the centre across";
  EXPECT_EQ(out.y + 250, start.y + 500) << "the centre down";

  game.key("ctrl+plus");
  ASSERT_TRUE(sized(1280, 1000));
  window::within(5, [&] { return reader.position().x == start.x && reader.position().y == start.y; });
  const WindowReader::Position back = reader.position();
  EXPECT_EQ(back.x, start.x);
  EXPECT_EQ(back.y, start.y);
}

TEST_F(DisplayChangeWindow, ZoomingOutAndInLeavesTheWindowWhereItWasUnderAWindowManager) {
  zoomingOutAndInKeepsThePlace(WindowManager::Openbox);
}

TEST_F(DisplayChangeWindow, ZoomingOutAndInLeavesTheWindowWhereItWasWithoutAWindowManager) {
  zoomingOutAndInKeepsThePlace(WindowManager::None);
}

// Full screen on and off and the zoom changed quickly while another window has the keyboard (no
// frame of the game runs then): the window ends in a window showing the whole playing screen.
void DisplayChangeWindow::aBurstInTheBackgroundEndsWhole(WindowManager manager) {
  ASSERT_TRUE(useDisplay(1920, 1080, manager)) << "Xvfb did not start";
  if (manager != WindowManager::None && !windowManager()) GTEST_SKIP() << "no window manager (openbox)";
  writeStillSettings(dir_.path());
  const auto tile = decodeBmp(builtinResource("BITMAP_KRATKA"));
  ASSERT_TRUE(tile);
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  const DisplayGeometry zoom2 = geometryFor(1280, 1000, false, 2);
  // The pointer off the board wherever the window goes, so that no square is highlighted; later
  // over the test's window.
  game.xdo("mousemove 5 5");
  game.key("F2");
  const auto started = game.captureWhen([&](const Shot& s) { return wholePlayingScreen(s, zoom2, true, *tile); });
  ASSERT_TRUE(started && wholePlayingScreen(*started, zoom2, true, *tile)) << "a new game at zoom 2";

  window::FocusElsewhere elsewhere(display());
  ASSERT_TRUE(window::within(5, [&] { return elsewhere.holds(); })) << "the test's window did not take the keyboard";
  // The keys go to the game's window without the focus: full screen, back at zoom 2, full screen,
  // back, zoom 1, full screen (Ctrl+- and Ctrl++ in full screen do nothing).
  game.xdo("key --window " + game.window() + " --delay 30 F4 ctrl+minus F4 F4 ctrl+plus F4 ctrl+minus F4");
  WindowReader reader(display(), kCaption);
  const auto fullScreen = [&] { return reader.size().width == 1920; };
  // xdotool's keys carry no time, so SDL takes a release and the next press of the same key that
  // it finds queued together for the keyboard's repeat, and the game passes a repeat over; a key
  // sent without the focus may be read with a modifier SDL took from the keyboard itself. F4 is
  // sent again, once the last one had time to work, until the window is as wanted and stays so
  // (a slow switch may still be on its way).
  const auto staysAs = [&](bool wanted) {
    return window::within(10, [&] { return fullScreen() == wanted; }) &&
           !window::within(2, [&] { return fullScreen() != wanted; });
  };
  const auto switchUntil = [&](bool wanted) {
    for (int tries = 0; tries < 5; ++tries) {
      if (staysAs(wanted)) return true;
      game.xdo("key --window " + game.window() + " F4");
    }
    return false;
  };
  ASSERT_TRUE(switchUntil(true)) << "full screen";
  // A window manager hands the keyboard to a window that goes full screen: taken back for the
  // last switch, back into a window.
  elsewhere.take();
  ASSERT_TRUE(window::within(5, [&] { return elsewhere.holds(); }));
  game.xdo("key --window " + game.window() + " F4");
  ASSERT_TRUE(switchUntil(false)) << "back in a window";
  // In a window, the picture at the window's zoom (1, unless a Ctrl sent without the focus was
  // dropped: SDL takes the modifiers from the keyboard itself now and then, where none is held).
  const auto windowed = [](const Shot& s) {
    const int zoom = s.width / kSurfaceWidth;
    return zoom >= 1 && s.width == kSurfaceWidth * zoom && s.height == (kSurfaceHeight + kMenuBarHeight) * zoom;
  };
  const auto atItsZoom = [](const Shot& s) {
    return geometryFor(s.width, s.height, false, std::max(1, s.width / kSurfaceWidth));
  };
  const auto shot = game.captureWhen(
      [&](const Shot& s) { return windowed(s) && wholePlayingScreen(s, atItsZoom(s), true, *tile); },
      manager == WindowManager::None ? "display-burst.png" : "display-burst-openbox.png", 10);
  ASSERT_TRUE(shot);
  ASSERT_TRUE(windowed(*shot)) << shot->width << "x" << shot->height;
  EXPECT_TRUE(wholePlayingScreen(*shot, atItsZoom(*shot), true, *tile))
      << "the score, the preview, the balls and the menu bar";
  EXPECT_TRUE(elsewhere.holds()) << "the game took the keyboard back: its frames ran";
}

TEST_F(DisplayChangeWindow, ABurstOfSwitchesInTheBackgroundEndsWithTheWholePictureUnderAWindowManager) {
  aBurstInTheBackgroundEndsWhole(WindowManager::Openbox);
}

TEST_F(DisplayChangeWindow, ABurstOfSwitchesInTheBackgroundEndsWithTheWholePictureWithoutAWindowManager) {
  aBurstInTheBackgroundEndsWhole(WindowManager::None);
}

}  // namespace
}  // namespace tavo
