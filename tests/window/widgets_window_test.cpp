// The widgets in a real window on an X server of the test's own: message boxes answered by real
// keys and clicks, dialogs and an open menu on the screen (their screenshots are kept in the
// build folder), and the same message box in full screen scaled by two on a 1920 x 1080 display
// with a window manager, where a click must land on the very pixel it aims at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/widgets/presentation.h"
#include "platform/sdl/sdl_host.h"
#include "platform/widgets/menu_bar.h"
#include "window/widgets_demo.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;

using window::kShots;
using window::output;
using window::run;
using window::trimmed;

// A window's pixels as 8-bit RGB, read back from the X server (and kept as a PNG).
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Runs a command beside the event loop, which must keep running for the window to answer.
void runBeside(const std::string& command) {
  std::system(("(timeout 10 " + command + ") >/dev/null 2>&1 &").c_str());
}

// A screenshot taken beside the event loop: started once, ready when the server has answered.
class Capture {
 public:
  Capture(std::string keepAs, int width, int height)
      : keepAs_(std::move(keepAs)), raw_(kShots / (keepAs_ + "." + std::to_string(getpid()) + ".rgb")), width_(width),
        height_(height) {}
  ~Capture() {
    std::error_code ignored;
    std::filesystem::remove(raw_, ignored);
  }
  bool started() const { return started_; }
  void start(const std::string& window) {
    started_ = true;
    const std::string part = raw_.string() + ".part";
    runBeside("import -window " + window + " -depth 8 rgb:" + part + " && mv " + part + " " + raw_.string() +
              " && import -window " + window + " " + (kShots / keepAs_).string());
  }
  // The shot once it is complete.
  std::optional<Shot> take() {
    std::error_code error;
    if (!started_ || !std::filesystem::exists(raw_, error)) return std::nullopt;
    const std::string raw = output("cat " + raw_.string());
    if (raw.size() != static_cast<std::size_t>(width_) * height_ * 3) return std::nullopt;
    return Shot{width_, height_, {raw.begin(), raw.end()}};
  }

 private:
  std::string keepAs_;
  std::filesystem::path raw_;
  int width_, height_;
  bool started_ = false;
};

void expectNear(Rgb got, Rgb want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 8) << where;
  EXPECT_NEAR(got.g, want.g, 8) << where;
  EXPECT_NEAR(got.b, want.b, 8) << where;
}

// The game behind the dialogs: flips at every frame, as the game does, so the overlays reach
// the screen, and runs the test's steps from its 100 ms timer; after 15 s it gives up.
struct Game : EventSink {
  Host& host;
  int ticks = 0;
  std::function<void(int tick)> step;
  explicit Game(Host& h) : host(h) {}
  void onFrameTimer() override { host.flip(); }
  void onWindowTimer() override {
    if (++ticks > 150) host.quit();
    if (step) step(ticks);
  }
};

// The back surface: a dark gradient, so the overlays stand out against it.
void paintBackground(Surface& s) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      s.row(y)[x] = rgb565(static_cast<std::uint8_t>(20 + x / 10), static_cast<std::uint8_t>(40 + y / 12), 90);
  s.markDirty(s.bounds());
}

// SDL in this process opens the test's own display (the fixture's DISPLAY) when the host starts;
// the host, a member of this class, is gone before the base class stops that display.
class WidgetsWindow : public window::WindowTest {
 protected:
  // A host with its window found by its caption.
  bool open(bool fullScreen) {
    host_ = makeSdlHost();
    if (!host_) return false;
    caption_ = "Tavo widgets test " + std::to_string(getpid());
    host_->setCaption(caption_.c_str());
    if (!host_->initializeDisplay(fullScreen)) return false;
    paintBackground(host_->surface());
    host_->flip();
    host_->setWindowTimerEnabled(true);
    for (int i = 0; i < 50 && window_.empty(); ++i) {
      window_ = trimmed(output("timeout 5 xdotool search --name '^" + caption_ + "$' 2>/dev/null | head -n 1"));
      if (window_.empty()) std::this_thread::sleep_for(100ms);
    }
    if (window_.empty()) return false;
    run("xdotool windowfocus --sync " + window_);
    return true;
  }

  // Clicks at a window pixel.
  void clickAt(int x, int y) {
    runBeside("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  void keys(const std::string& names) { runBeside("xdotool windowfocus --sync " + window_ + " key " + names); }

  std::unique_ptr<Host> host_;
  std::string caption_, window_;
};

// Window pixel of a drawing-area pixel in the windowed layout.
int windowY(int y) { return y + kMenuBarHeight; }

TEST_F(WidgetsWindow, AMessageBoxIsAnsweredByReturnAndByAClickOnNie) {
  ASSERT_TRUE(open(false)) << "no window";
  Game game(*host_);
  MessageBoxContent content;
  content.text = "Czy chcesz przerwać obecną grę?";
  content.icon = demo::warningIcon();

  MessageBox first(host_->text(), content);
  first.centreOn(host_->surface().bounds());
  Capture capture("widgets-message-box.png", 640, 480 + kMenuBarHeight);
  std::optional<Shot> shot;
  game.step = [&](int tick) {
    if (tick == 3) capture.start(window_);
    if (shot || !(shot = capture.take())) return;
    keys("Return");
  };
  runModal(*host_, first, game);
  EXPECT_EQ(first.answer(), 0) << "Return answers Tak";
  ASSERT_TRUE(shot) << "screenshot";
  const Rect b = first.bounds();
  expectNear(shot->at(b.right - 5, windowY(b.top + 10)), classic::kCaptionEnd, "caption bar");
  expectNear(shot->at(b.left + 1, windowY(b.top + 1)), classic::kHighlight, "frame");
  expectNear(shot->at(b.right - 1, windowY(b.bottom - 1)), classic::kDarkShadow, "frame's shadow");
  expectNear(shot->at(b.left + first.width() / 2, windowY(b.bottom - 6)), classic::kFace, "face");
  expectNear(shot->at(5, 5), classic::kFace, "menu bar strip");
  // Beside the box the back surface shows, untouched.
  const std::uint16_t beside = host_->surface().pixel(b.left - 3, b.top + 5);
  expectNear(shot->at(b.left - 3, windowY(b.top + 5)), {red565(beside), green565(beside), blue565(beside)},
             "back surface");

  MessageBox second(host_->text(), content);
  second.centreOn(host_->surface().bounds());
  const Button& nie = second.button(1);
  const int nx = second.left() + second.clientLeft() + nie.left() + nie.width() / 2;
  const int ny = second.top() + second.clientTop() + nie.top() + nie.height() / 2;
  game.ticks = 0;
  game.step = [&](int tick) {
    if (tick == 3) clickAt(nx, windowY(ny));
  };
  runModal(*host_, second, game);
  EXPECT_EQ(second.answer(), 1) << "the click on Nie";
  EXPECT_FALSE(host_->quitRequested());
}

TEST_F(WidgetsWindow, TheSettingsDialogAndAnOpenMenuOnTheScreen) {
  ASSERT_TRUE(open(false)) << "no window";
  Game game(*host_);
  MenuBar bar(host_->text());
  const int gra = bar.addMenu("&Gra");
  for (const char* caption : {"Nowa gra", "Przerwij grę", "Wyjście"}) {
    MenuItem item;
    item.caption = caption;
    item.shortcut = caption[0] == 'N' ? "F2" : caption[0] == 'P' ? "F3" : "F10";
    item.enabled = caption[0] != 'P';
    bar.addItem(gra, std::move(item));
  }
  bar.addMenu("&Opcje");
  const int opcje = 1;
  for (const char* caption : {"Ustawienia gry", "Konfiguracja", "Dźwięki", "Pełny ekran"}) {
    MenuItem item;
    item.caption = caption;
    item.checked = caption[0] == 'D';
    bar.addItem(opcje, std::move(item));
  }
  bar.addMenu("&Pomoc");
  host_->installMenuBar(&bar);

  // A real click on "Opcje" opens its drop-down; a second one on the bar closes it.
  const Rect opcjeCaption = bar.captionRect(opcje);
  const int captionX = (opcjeCaption.left + opcjeCaption.right) / 2;
  Capture menuCapture("widgets-menu.png", 640, 480 + kMenuBarHeight);
  std::optional<Shot> menuShot;
  int openMenu = -2;
  bool closing = false;
  game.step = [&](int tick) {
    if (tick == 2) clickAt(captionX, 10);
    if (bar.isOpen() && !menuCapture.started()) {
      openMenu = bar.openMenu();
      menuCapture.start(window_);
    }
    if (!menuShot && (menuShot = menuCapture.take())) {
      clickAt(captionX, 10);
      closing = true;
    }
  };
  host_->run(game, [&] { return closing && !bar.isOpen(); });
  EXPECT_EQ(openMenu, opcje);
  EXPECT_FALSE(bar.isOpen());
  ASSERT_TRUE(menuShot);
  expectNear(menuShot->at(opcjeCaption.left + 2, 10), classic::kSelection, "the open menu's caption");
  const Rect dropDown = bar.dropDown().bounds();
  expectNear(menuShot->at(dropDown.left + 30, windowY(dropDown.top) + 3 + 1), classic::kFace, "drop-down");

  demo::SettingsDialog settings(host_->text());
  settings.dialog.centreOn(host_->surface().bounds());
  const int ox = settings.dialog.left() + settings.dialog.clientLeft();
  const int oy = settings.dialog.top() + settings.dialog.clientTop();
  Capture capture("widgets-settings-dialog.png", 640, 480 + kMenuBarHeight);
  std::optional<Shot> shot;
  bool typed = false;
  game.ticks = 0;
  game.step = [&](int tick) {
    if (tick == 2) clickAt(ox + 120, windowY(oy + 56 + settings.poz.itemRect(2).top + 6));  // "Średni"
    if (settings.poz.itemIndex() == 2 && !typed) {
      typed = true;
      keys("Tab Tab Tab Tab Right");
    }
    if (settings.wx.position() == 10 && !capture.started()) capture.start(window_);
    if (!shot && (shot = capture.take())) clickAt(ox + settings.ok.left() + 30, windowY(oy + settings.ok.top() + 12));
  };
  EXPECT_EQ(runModal(*host_, settings.dialog, game), 1);
  EXPECT_EQ(settings.poz.itemIndex(), 2);
  EXPECT_EQ(settings.bon.checked(), true);
  EXPECT_EQ(settings.wx.position(), 10);  // Tab went past the check boxes to the board width
  ASSERT_TRUE(shot);
  expectNear(shot->at(ox + 307, windowY(oy + 123)), {160, 160, 160}, "inside a square of the board preview");
  expectNear(shot->at(ox + 5, windowY(oy + 300)), classic::kFace, "face");
}

TEST_F(WidgetsWindow, InFullScreenScaledByTwoAClickLandsOnThePixelItAimsAt) {
  ASSERT_TRUE(useDisplay(1920, 1080, window::WindowManager::Openbox)) << "Xvfb did not start a 1920 x 1080 display";
  if (!windowManager()) GTEST_SKIP() << "no window manager (openbox) for full screen";
  ASSERT_TRUE(open(true)) << "no window on " << display();
  const std::string geometry = output("timeout 5 xdotool getwindowgeometry " + window_);
  if (geometry.find("1920x1080") == std::string::npos)
    GTEST_SKIP() << "the window manager kept the window out of full screen: " << geometry;
  const DisplayGeometry g = geometryFor(1920, 1080, true);
  ASSERT_EQ(g.scale, 2);

  Game game(*host_);
  MessageBoxContent content;
  content.text = "Czy na pewno chcesz opuścić grę?";
  content.icon = demo::warningIcon();
  MessageBox box(host_->text(), content);
  box.centreOn(host_->surface().bounds());
  const Button& nie = box.button(1);
  const int bx = box.left() + box.clientLeft() + nie.left(), by = box.top() + box.clientTop() + nie.top();
  Capture capture("widgets-message-box-fullscreen.png", 1920, 1080);
  std::optional<Shot> shot;
  bool openAfterMiss = false;
  int missedAt = 0;
  game.step = [&](int tick) {
    if (tick == 3) capture.start(window_);
    if (!shot && (shot = capture.take())) {
      // One window pixel left of the button's edge is the gap beside it: nothing happens.
      clickAt(g.left + bx * g.scale - 1, g.top + (by + 10) * g.scale);
      missedAt = tick;
    }
    if (missedAt && tick == missedAt + 5) {
      openAfterMiss = box.isOpen();
      clickAt(g.left + bx * g.scale, g.top + (by + 10) * g.scale);  // its first pixel
    }
  };
  runModal(*host_, box, game);
  EXPECT_TRUE(openAfterMiss) << "a click beside the button answered";
  EXPECT_EQ(box.answer(), 1) << "the click on Nie's first column";
  ASSERT_TRUE(shot) << "screenshot";
  // The box is centred on the screen and drawn at twice its size.
  const Rect b = box.bounds();
  expectNear(shot->at(g.left + (b.right - 5) * 2, g.top + (b.top + 10) * 2), classic::kCaptionEnd, "caption bar");
  expectNear(shot->at(g.left + (b.right - 5) * 2 + 1, g.top + (b.top + 10) * 2 + 1), classic::kCaptionEnd,
             "caption bar, second pixel");
  expectNear(shot->at(g.left + bx * 2, g.top + by * 2), classic::kHighlight, "Nie's light edge");
  expectNear(shot->at(g.left + bx * 2 + 1, g.top + by * 2 + 1), classic::kHighlight, "Nie's light edge, doubled");
  expectNear(shot->at(100, 540), {0, 0, 0}, "black beside the picture");
  EXPECT_LE(std::abs(g.left + b.left * 2 + b.width() - 960), 1);
}

}  // namespace
}  // namespace tavo
