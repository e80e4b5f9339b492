// What the real window shows on a local X server, read back through a connection of the test's
// own: every flip of the sequences that play inside a tick reaches the screen, and the picture
// scaled by the server is the picture scaled pixel by pixel, at every zoom and in full screen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_host.h"
#include "platform/widgets/presentation.h"
#include "shell/main_window.h"
#include "test_support.h"
#include "view/sprite_sheets.h"
#include "window/window_reader.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;
using window::WindowManager;
using window::WindowReader;

std::uint32_t xrgb(std::uint16_t c) {
  return (std::uint32_t{red565(c)} << 16) | (std::uint32_t{green565(c)} << 8) | blue565(c);
}

class PresentationWindow : public window::WindowTest {
 protected:
  // The game in a window of this caption, started with the idle animations off and the options
  // `set` gives, its generator seeded after the start (which seeds it from the clock).
  template <typename Options>
  void startGame(const std::string& caption, std::uint64_t seed, Options set) {
    host_ = makeSdlHost();
    ASSERT_NE(host_, nullptr);
    host_->setCaption(caption.c_str());
    form_ = std::make_unique<TForm1>(*host_, dir_.path());
    form_->loadSettings();
    form_->answerDialogsAtOnce();
    form_->options.extraAnimations = 0;
    set(form_->options);
    form_->start();
    form_->game.rng.seedWith(seed);
    form_->odswiezkursor();
    form_->nowa_gra();
  }
  testing::TempDir dir_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<TForm1> form_;  // destroyed before the host
};

// The frames of a ball's travel and of the line it completes, captured while the tick that plays
// them runs: each of its flips is seen, one after the other.
TEST_F(PresentationWindow, EveryFlipOfATravelAndOfAVanishingLineIsSeen) {
  const std::string caption = "Tavo travel test " + std::to_string(getpid());
  ASSERT_NO_FATAL_FAILURE(startGame(caption, 7, [](GameOptions& o) {
    o.bigCursor = 0;
    o.ballSpeed = 3;  // two pixels a frame: 22 frames a square
  }));
  TForm1& form = *form_;
  BoardPlanes& planes = form.game.board.planes;
  planes.cells.fill(0);
  planes.clearAnimationPlanes();
  for (int x = 0; x < 4; ++x) planes.cells[squareIndex(x, 8)] = 2;
  planes.cells[squareIndex(4, 2)] = 2;  // six squares from the gap at (4, 8)
  form.game.board.ballCount = 5;
  form.odswiezekran();
  form.DXTimer1Timer();

  WindowReader reader(display(), caption);
  ASSERT_TRUE(reader.found());
  const Rect board = boardRect(form.view, playArea(form.active()));
  auto centre = [&](int x, int y) {
    form.DXDrawMouseMove(form.view.boardLeft + 44 * x + 22, form.view.boardTop + 44 * y + 22);
  };
  centre(4, 2);
  form.DXDrawMouseDown(MouseButton::Left);
  form.DXTimer1Timer();
  ASSERT_EQ(form.game.turn.ballSelected, 1);
  // Input waiting for the loop while the tick plays, as a player's pointer makes it.
  window::run("env DISPLAY=" + display() + " xdotool search --name '" + caption + "' mousemove --window %1 300 300");
  std::this_thread::sleep_for(200ms);

  std::atomic<bool> playing{true};
  std::set<std::vector<std::uint32_t>> frames;
  std::thread watcher([&] {
    while (playing) {
      frames.insert(reader.read(board.left, board.top + kMenuBarHeight, board.width(), board.height()));
      std::this_thread::sleep_for(2ms);
    }
  });
  centre(4, 8);
  form.DXDrawMouseDown(MouseButton::Left);
  form.DXTimer1Timer();  // the travel and the vanishing line, inside this one tick
  std::this_thread::sleep_for(100ms);
  playing = false;
  watcher.join();

  EXPECT_EQ(planes.cells[squareIndex(0, 8)], 0) << "the line vanished";
  // Six squares of 22 frames each, shown at 60 a second, and the line's frames after them.
  EXPECT_GE(frames.size(), 60u) << "distinct pictures of the board seen while the tick played";
}

// Rounds of a ball completing a line with the large cursor on, the pointer moved away at once or
// a few ticks later: the window then shows the back surface with the cursor at the pointer, and
// no piece of the cursor stays anywhere else.
TEST_F(PresentationWindow, TheLargeCursorLeavesNoTraceWhereALineVanished) {
  const std::string caption = "Tavo cursor test " + std::to_string(getpid());
  ASSERT_NO_FATAL_FAILURE(startGame(caption, 11, [](GameOptions& o) {
    o.bigCursor = 1;
    o.ballSpeed = 1;  // a square a frame
  }));
  TForm1& form = *form_;
  WindowReader reader(display(), caption);
  ASSERT_TRUE(reader.found());

  std::mt19937 random(3);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // As the host delivers the pointer's moves: over the window.
  auto pointAt = [&](int x, int y) {
    form.onMouseMove(form.view.boardLeft + 44 * x + 2 + pick(40), form.view.boardTop + 44 * y + 2 + pick(40));
  };
  auto click = [&] {
    form.DXDrawMouseDown(MouseButton::Left);
    form.DXTimer1Timer();
  };
  BoardPlanes& planes = form.game.board.planes;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    planes.cells.fill(0);
    planes.clearAnimationPlanes();
    const int row = pick(9), first = pick(5), colour = 1 + pick(5);
    for (int x = first; x < first + 5; ++x) planes.cells[squareIndex(x, row)] = static_cast<std::uint8_t>(colour);
    const int gap = first + pick(5);
    planes.cells[squareIndex(gap, row)] = 0;
    const int fromX = pick(9), fromY = (row + 1 + pick(8)) % 9;
    planes.cells[squareIndex(fromX, fromY)] = static_cast<std::uint8_t>(colour);
    form.game.board.ballCount = 5;
    form.odswiezekran();
    form.DXTimer1Timer();
    pointAt(fromX, fromY);
    click();
    pointAt(gap, row);
    click();  // the travel and the vanishing line
    ASSERT_EQ(planes.cells[squareIndex(gap, row)], 0) << "the line vanished";
    for (int ticks = pick(3); ticks > 0; --ticks) form.DXTimer1Timer();
    form.onMouseMove(pick(600), pick(440));
    form.DXTimer1Timer();
    form.DXTimer1Timer();

    Surface expected = host_->surface();
    drawPattern(form.Obr, obr::kMysz, expected, form.mouse.mouseX, form.mouse.mouseY, kCursorPattern);
    const std::vector<std::uint32_t> shown = reader.read(0, kMenuBarHeight, kSurfaceWidth, kSurfaceHeight);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight);
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kSurfaceHeight; ++y)
      for (int x = 0; x < kSurfaceWidth; ++x)
        if (shown[static_cast<std::size_t>(y) * kSurfaceWidth + x] != xrgb(expected.pixel(x, y)) && wrong++ == 0) {
          firstX = x;
          firstY = y;
        }
    ASSERT_EQ(wrong, 0) << "pixels unlike the frame, the first at (" << firstX << ", " << firstY << ")";
  }
}

// Runs the host's loop for a while: the window's size settles and its exposures are painted.
void settle(Host& host, std::chrono::milliseconds time) {
  EventSink ignored;
  const std::int64_t until = host.now() + time.count();
  host.run(ignored, [&] { return host.now() >= until; });
}

// A picture of random pixels flipped at 1x, and what the window shows at each scale: every window
// pixel is the picture pixel under it, and full screen is black around the picture.
TEST_F(PresentationWindow, TheScaledPictureIsThePicturePixelByPixel) {
  ASSERT_TRUE(useDisplay(2560, 1600, WindowManager::Openbox)) << "Xvfb did not start";
  std::unique_ptr<Host> host = makeSdlHost();
  ASSERT_NE(host, nullptr);
  const std::string caption = "Tavo scale test " + std::to_string(getpid());
  host->setCaption(caption.c_str());
  ASSERT_GE(host->maxZoom(), 3);
  ASSERT_TRUE(host->initializeDisplay(false));
  Surface& s = host->surface();
  std::mt19937 random(5);
  for (int y = 0; y < kSurfaceHeight; ++y)
    for (int x = 0; x < kSurfaceWidth; ++x) s.row(y)[x] = static_cast<std::uint16_t>(random());
  s.markDirty(s.bounds());
  host->flip();
  WindowReader reader(display(), caption);
  ASSERT_TRUE(reader.found());

  struct Case {
    const char* name;
    int zoom;
    bool fullScreen;
  };
  for (const Case c : {Case{"zoom 2", 2, false}, Case{"zoom 3", 3, false}, Case{"zoom 1", 1, false},
                       Case{"full screen", 1, true}}) {
    SCOPED_TRACE(c.name);
    if (c.fullScreen && !windowManager()) GTEST_SKIP() << "no window manager (openbox) for full screen";
    host->setZoom(c.zoom);
    if (c.fullScreen) {
      ASSERT_TRUE(host->initializeDisplay(true));
    }
    settle(*host, 700ms);
    // A change after the resize, presented through the changed-area path alone.
    s.fillRect({100, 100, 140, 120}, static_cast<std::uint16_t>(random()));
    host->flip();

    const WindowReader::Size size = reader.size();
    const DisplayGeometry g = geometryFor(size.width, size.height, c.fullScreen, c.zoom);
    ASSERT_EQ(g.scale, c.fullScreen ? 3 : c.zoom);
    if (!c.fullScreen) {
      EXPECT_EQ(size.width, kSurfaceWidth * c.zoom);
      EXPECT_EQ(size.height, (kSurfaceHeight + kMenuBarHeight) * c.zoom);
    }
    const std::vector<std::uint32_t> shown = reader.read(0, 0, size.width, size.height);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(size.width) * size.height);
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = c.fullScreen ? 0 : g.top; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const DisplayGeometry::Point p = g.toDrawingArea(x, y);
        const bool inside = x >= g.left && y >= g.top && x < g.left + kSurfaceWidth * g.scale &&
                            y < g.top + kSurfaceHeight * g.scale;
        const std::uint32_t expected = inside ? xrgb(s.pixel(p.x, p.y)) : 0;
        if (shown[static_cast<std::size_t>(y) * size.width + x] != expected && wrong++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    EXPECT_EQ(wrong, 0) << "window pixels unlike the picture, the first at (" << firstX << ", " << firstY << ")";
  }
}

}  // namespace
}  // namespace tavo
