// The real window on an X server of the test's own: what is flipped reaches the screen, and X
// input arrives as drawing-area coordinates and virtual-key codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/presentation.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/shared_image.h"
#include "window/window_support.h"

#include <SDL.h>

// SDL's video start-up opens D-Bus, which keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace tavo {
namespace {

using window::output;

// SDL in this process opens the test's own display (the fixture's DISPLAY) when it starts.
using SdlWindow = window::WindowTest;

// Keeps the events of the host's loop in the order they arrive, for the checks after run()
// returns. Key releases and close requests are dropped.
struct Recorder : EventSink {
  int frames = 0, windowTicks = 0;
  std::vector<std::pair<int, int>> moves;
  std::vector<MouseButtons> downs, ups;
  // Each entry is {key, ctrl, alt} with the flags as 0 or 1, so Ctrl+S is {83, 1, 0}.
  std::vector<std::array<int, 3>> keysDown;
  std::function<void()> onFirstWindowTick;

  void onFrameTimer() override { ++frames; }
  void onWindowTimer() override {
    // The count goes up on each tick, but the hook runs only when it was 0. An empty std::function
    // would throw if called, hence the second test.
    if (windowTicks++ == 0 && onFirstWindowTick) onFirstWindowTick();
  }
  void onMouseMove(int x, int y) override { moves.emplace_back(x, y); }
  void onMouseDown(MouseButtons held) override { downs.push_back(held); }
  void onMouseUp(MouseButtons held) override { ups.push_back(held); }
  void onKeyDown(int key, bool ctrl, bool alt) override { keysDown.push_back({key, ctrl, alt}); }
  void onKeyUp(int, bool, bool) override {}
  void onCloseRequest() override {}
};

// The colour of one window pixel, as "r,g,b" in 8 bits, read back from the X server.
std::array<int, 3> screenPixel(const std::string& window, int x, int y) {
  const std::string text = output("timeout 10 import -window " + window + " -crop 1x1+" + std::to_string(x) + "+" +
                                  std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
  // Stays at -1 when nothing could be read. That is within 8 of 0 but not of 255, and each colour
  // expected below has a channel at 255, so an unread pixel fails.
  std::array<int, 3> rgb{-1, -1, -1};
  // The search starts after the first newline, past ImageMagick's header line. With no output both
  // finds give npos and nothing is parsed.
  const auto open = text.find('(', text.find('\n'));
  if (open != std::string::npos) std::sscanf(text.c_str() + open, "(%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]);
  return rgb;
}

void expectColour(const std::array<int, 3>& got, int r, int g, int b, const char* where) {
  // The surface holds 16-bit colours, with five or six bits a channel, so a value may come back a
  // few steps off.
  EXPECT_NEAR(got[0], r, 8) << where;
  EXPECT_NEAR(got[1], g, 8) << where;
  EXPECT_NEAR(got[2], b, 8) << where;
}

TEST_F(SdlWindow, ShowsFlippedFramesAndDeliversInput) {
  std::unique_ptr<Host> host = makeSdlHost();
  ASSERT_NE(host, nullptr) << "SDL video did not start on " << display();
  const std::string caption = "Tavo window test " + std::to_string(getpid());
  host->setCaption(caption.c_str());
  ASSERT_TRUE(host->initializeDisplay(false));

  Surface& s = host->surface();
  s.fillRect({0, 0, 320, 480}, rgb565(255, 0, 0));
  s.fillRect({320, 0, 640, 480}, rgb565(0, 0, 255));
  host->flip();

  Recorder recorder;
  std::string window;
  // run() holds this thread until its condition is true, so the input is sent from inside the
  // loop, by a tick.
  recorder.onFirstWindowTick = [&] {
    window = output("timeout 5 xdotool search --name '" + caption + "' | head -n 1");
    while (!window.empty() && window.back() == '\n') window.pop_back();
    // The caption was not found: no input is sent, the loop runs to its time limit and the
    // assertion after it reports the failure.
    if (window.empty()) return;
    // xdotool counts from the window's top, menu bar included. The bar's height is added here so
    // that the move arrives as (100, 50) in the drawing area.
    std::system(("timeout 5 xdotool windowfocus --sync " + window + " mousemove --window " + window + " 100 " +
                 std::to_string(50 + kMenuBarHeight) + " click 1 key F2 ctrl+s a 7 Escape")
                    .c_str());
  };
  host->setWindowTimerEnabled(true);
  const std::int64_t start = host->now();
  // Six presses are expected, as Ctrl counts as a key of its own in ctrl+s; five seconds is the
  // limit if some never arrive.
  host->run(recorder, [&] { return recorder.keysDown.size() >= 6 || host->now() - start > 5000; });
  ASSERT_FALSE(window.empty()) << "window not found by its caption";

  EXPECT_GT(recorder.frames, 0) << "the focused window's frame timer";
  ASSERT_FALSE(recorder.moves.empty());
  EXPECT_EQ(recorder.moves.back(), (std::pair<int, int>{100, 50}));
  ASSERT_EQ(recorder.downs.size(), 1u);
  EXPECT_TRUE(recorder.downs[0].left);
  // A release reports the buttons still held after it, so left is false.
  ASSERT_EQ(recorder.ups.size(), 1u);
  EXPECT_FALSE(recorder.ups[0].left);
  // F2, Ctrl, S, A, 7 and Escape. Ctrl's own press already carries the ctrl flag.
  const std::vector<std::array<int, 3>> keys{{113, 0, 0}, {17, 1, 0}, {83, 1, 0}, {65, 0, 0}, {55, 0, 0}, {27, 0, 0}};
  EXPECT_EQ(recorder.keysDown, keys);

  expectColour(screenPixel(window, 10, 10 + kMenuBarHeight), 255, 0, 0, "left half");
  expectColour(screenPixel(window, 630, 470 + kMenuBarHeight), 0, 0, 255, "right half");

  // A later change reaches the screen through the changed-area path alone.
  s.fillRect({304, 224, 336, 256}, rgb565(255, 255, 255));
  host->flip();
  expectColour(screenPixel(window, 310, 230 + kMenuBarHeight), 255, 255, 255, "changed tile");
  // x = 290 lies left of the tile, which starts at 304, so the red of the first flip must still be
  // there.
  expectColour(screenPixel(window, 290, 230 + kMenuBarHeight), 255, 0, 0, "beside it");
  host->finalizeDisplay();
}

// The image shared with a local X server: made at the window's size, made again black at a new
// size, and none without a window.
TEST_F(SdlWindow, TheSharedImageFollowsTheWindowsSize) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
    // FAIL() returns from the test, so the subsystem is closed first.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    FAIL() << "no connection to " << display();
  }
  SDL_Window* window = SDL_CreateWindow("Tavo shared image test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  {
    // The inner scope destroys the image before its window and the video subsystem go.
    SharedImage image;
    EXPECT_FALSE(image.attach(nullptr));
    ASSERT_TRUE(image.attach(window)) << "Xvfb offers shared images";
    // Starts as true, so the false expected below shows that pixelsFor() wrote it: a first image
    // does not count as remade.
    bool remade = true;
    SharedImage::Pixels pixels = image.pixelsFor(64, 48, remade);
    ASSERT_NE(pixels.data, nullptr);
    EXPECT_FALSE(remade);
    EXPECT_EQ(pixels.width, 64);
    EXPECT_GE(pixels.pitch, 64 * 4);
    // Fills every byte, row padding included, with a non-zero value, so that the zeros checked
    // after the resize cannot be there by chance.
    std::fill_n(pixels.data, static_cast<std::size_t>(pixels.pitch) * pixels.height, std::uint8_t{0xAB});
    const SDL_Rect all{0, 0, 64, 48};
    image.show(&all, 1, {});

    // The pointer, pitch and size are all taken again, since the earlier ones describe the 64 x 48
    // image.
    pixels = image.pixelsFor(128, 96, remade);
    ASSERT_NE(pixels.data, nullptr);
    EXPECT_TRUE(remade);
    EXPECT_EQ(pixels.width, 128);
    EXPECT_EQ(pixels.height, 96);
    const std::uint8_t* end = pixels.data + static_cast<std::size_t>(pixels.pitch) * pixels.height;
    EXPECT_TRUE(std::all_of(static_cast<const std::uint8_t*>(pixels.data), end, [](std::uint8_t b) { return b == 0; })) << "a new image is black";
    EXPECT_EQ(image.pixelsFor(0, 96, remade).data, nullptr);
    image.detach();
    EXPECT_FALSE(image.attached());
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace tavo
