// The real game in a Wayland session: weston, with its X11 backend inside an Xvfb, shows the
// game's window to native Wayland clients (SDL's Wayland driver) and, through Xwayland, to X11
// ones. Either way the window shows the game's picture; the native one takes a key. Where the
// session gives the window no way to present, the game says so and ends. Skipped without weston.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/picture.h"
#include "platform/resources.h"
#include "test_support.h"
#include "window/desktop_support.h"

namespace tavo {
namespace {

using namespace window;

struct Session {
  const char* name;
  bool xwayland;  // the game as an X11 client of Xwayland, else a native Wayland client
  // xdotool's input reaches weston's clients only now and then: its clicks land at weston's
  // top-left corner over an Xwayland window, its keys now and then never reach an Xwayland
  // window, and a click on a native window's menu bar was lost in one start of six, however
  // often it was sent again. What such a session shows is checked, and the game's input is the
  // concern of the X11 tests.
  bool keys;
};

class WaylandWindow : public ::testing::TestWithParam<Session> {
 protected:
  void SetUp() override {
    if (!haveTool("weston") || !haveTool("Xvfb")) GTEST_SKIP() << "needs weston and Xvfb";
    if (!haveTool("xdotool") || !haveTool("import")) GTEST_SKIP() << "needs xdotool and ImageMagick";
    if (GetParam().xwayland && !haveTool("Xwayland")) GTEST_SKIP() << "needs Xwayland";
    x_.emplace(dir_.path(), 1024, 768);
    ASSERT_FALSE(x_->name().empty()) << "Xvfb did not start";
    weston_.emplace(dir_.path(), x_->name(), GetParam().xwayland);
    ASSERT_TRUE(weston_->ready()) << weston_->log();
    game_ = dir_.path() / "game";
    std::filesystem::create_directories(game_);
  }

  // The game started in its folder, as a client of the session only.
  std::string gameCommand() const {
    const std::string session = GetParam().xwayland ? "DISPLAY=" + weston_->xwaylandDisplay()
                                                    : weston_->clientEnvironment() + " SDL_VIDEODRIVER=wayland";
    return "env -C '" + game_.string() + "' -u DISPLAY -u WAYLAND_DISPLAY " + session + " " TAVO_GAME_BINARY;
  }
  std::string gameLog() const { return fileText(game_ / "game.log"); }
  // weston's output window on the Xvfb, where xdotool's input enters the session.
  void xdo(const std::string& args) const { run("env DISPLAY=" + x_->name() + " xdotool " + args); }
  std::optional<Shot> screen() const { return captureScreen(x_->name()); }

  testing::TempDir dir_;
  std::optional<FreeXvfb> x_;
  std::optional<Weston> weston_;
  std::filesystem::path game_;
};

TEST_P(WaylandWindow, ShowsTheGameAndTakesAKey) {
  Background game(gameCommand(), (game_ / "game.log").string());
  std::optional<Point> bar;
  ASSERT_TRUE(within(20, [&] {
    const auto shot = screen();
    bar = shot ? findMenuBar(*shot) : std::nullopt;
    return bar.has_value();
  })) << "no window of the game on the screen; it said: " << gameLog();
  EXPECT_TRUE(game.running()) << gameLog();
  run("env DISPLAY=" + x_->name() + " import -window root '" +
      (kShots / (std::string("wayland-") + GetParam().name + ".png")).string() + "'");
  auto drawingArea = [&](const Shot& s, int x, int y) { return s.at(bar->x + x, bar->y + kMenuBarHeight + y); };

  // A key: F2 starts a game, whose background fills the left of the drawing area.
  const std::string compositor =
      trimmed(output("DISPLAY=" + x_->name() + " xdotool search --class 'Weston Compositor' | head -n 1"));
  ASSERT_FALSE(compositor.empty());
  xdo("mousemove " + std::to_string(bar->x + 320) + " " + std::to_string(bar->y + 250));
  xdo("windowfocus --sync " + compositor);
  const auto background = decodeBmp(builtinResource("BITMAP_TLO"));
  ASSERT_TRUE(background);
  auto near = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24; };
  auto boardShown = [&] {
    const auto shot = screen();
    return shot && near(drawingArea(*shot, 40, 300), background->pixel(40, 300)) &&
           near(drawingArea(*shot, 20, 100), background->pixel(20, 100));
  };
  // Pressed again while the title stays, as the compositor may hand the game the keyboard a
  // moment after its window appears; once a game runs, F2 would ask whether to end it.
  if (!GetParam().keys) return;
  bool started = false;
  for (int attempt = 0; attempt < 10 && !started; ++attempt) {
    xdo("windowfocus --sync " + compositor);
    xdo("key F2");
    started = within(3, boardShown);
  }
  EXPECT_TRUE(started) << "F2 started no game";

  EXPECT_TRUE(game.running()) << gameLog();
}

INSTANTIATE_TEST_SUITE_P(Sessions, WaylandWindow,
                         ::testing::Values(Session{"native", false, true}, Session{"xwayland", true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// With SDL's framebuffer acceleration turned off by the player's environment, SDL's Wayland
// driver has no way to present a window: the game says so and ends, rather than running unseen.
TEST(WaylandWindowWithoutPresentation, TheGameSaysSoAndEndsWithAnError) {
  if (!haveTool("weston") || !haveTool("Xvfb")) GTEST_SKIP() << "needs weston and Xvfb";
  testing::TempDir dir;
  FreeXvfb x(dir.path(), 1024, 768);
  ASSERT_FALSE(x.name().empty());
  Weston weston(dir.path(), x.name(), false);
  ASSERT_TRUE(weston.ready()) << weston.log();
  const std::string result = trimmed(window::output(
      "cd '" + dir.path().string() + "' && env -u DISPLAY " + weston.clientEnvironment() +
      " SDL_VIDEODRIVER=wayland SDL_FRAMEBUFFER_ACCELERATION=0 timeout 20 " TAVO_GAME_BINARY " 2>game.log; echo $?"));
  EXPECT_EQ(result, "1");
  EXPECT_NE(fileText(dir.path() / "game.log").find("tavo: the window cannot be shown (video driver wayland)"),
            std::string::npos)
      << fileText(dir.path() / "game.log");
}

}  // namespace
}  // namespace tavo
