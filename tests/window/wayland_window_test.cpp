// The real game in a Wayland session: weston, with its X11 backend inside an Xvfb, shows the
// game's window to native Wayland clients (SDL's Wayland driver) and, through Xwayland, to X11
// ones. Either way the window shows the game's picture, and its title screen runs; a native
// window's app id is the id of the game's desktop entry. Where the session gives the window no
// way to present, the game says so and ends. Skipped without weston.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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
};
// xdotool's input reaches weston's clients only now and then (its clicks land at weston's corner
// over an Xwayland window, its keys to either kind of window are lost in some starts however often
// they are sent again): what the session shows is checked, the game's input is the X11 tests'.

class WaylandWindow : public ::testing::TestWithParam<Session> {
 protected:
  void SetUp() override {
    if (!haveTool("weston") || !haveTool("Xvfb")) GTEST_SKIP() << "needs weston and Xvfb";
    if (!haveTool("xdotool") || !haveTool("import")) GTEST_SKIP() << "needs xdotool and ImageMagick";
    if (GetParam().xwayland && !haveTool("Xwayland")) GTEST_SKIP() << "needs Xwayland";
    session_.emplace(dir_.path(), GetParam().xwayland);
    ASSERT_TRUE(session_->ready()) << session_->log();
    game_ = dir_.path() / "game";
    std::filesystem::create_directories(game_);
  }

  // The game started in its folder, as a client of the session only.
  std::string gameCommand() const {
    const Weston& weston = session_->weston();
    const std::string session = GetParam().xwayland ? "DISPLAY=" + weston.xwaylandDisplay()
                                                    : weston.clientEnvironment() + " SDL_VIDEODRIVER=wayland";
    return "env -C '" + game_.string() + "' -u DISPLAY -u WAYLAND_DISPLAY " + session + " " TAVO_GAME_BINARY;
  }
  std::string gameLog() const { return fileText(game_ / "game.log"); }
  // weston's output window on the Xvfb, where xdotool's input enters the session.
  void xdo(const std::string& args) const { run("env DISPLAY=" + session_->xDisplay() + " xdotool " + args); }
  std::optional<Shot> screen() const { return captureScreen(session_->xDisplay()); }

  testing::TempDir dir_;
  std::optional<WestonSession> session_;
  std::filesystem::path game_;
};

TEST_P(WaylandWindow, ShowsTheRunningGame) {
  Background game(gameCommand(), (game_ / "game.log").string());
  std::optional<Point> bar;
  ASSERT_TRUE(within(20, [&] {
    const auto shot = screen();
    bar = shot ? findMenuBar(*shot) : std::nullopt;
    return bar.has_value();
  })) << "no window of the game on the screen; it said: " << gameLog();
  EXPECT_TRUE(game.running()) << gameLog();
  run("env DISPLAY=" + session_->xDisplay() + " import -window root '" +
      (kShots / (std::string("wayland-") + GetParam().name + ".png")).string() + "'");
  // The title screen runs: its balls move, so two pictures of the drawing area a moment apart
  // differ, and the later one is not black all over.
  auto drawingArea = [&](const Shot& s) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < 480; y += 4)
      for (int x = 0; x < 640; x += 4) pixels.push_back(s.at(bar->x + x, bar->y + kMenuBarHeight + y));
    return pixels;
  };
  auto lit = [](const std::vector<Rgb>& pixels) {
    return std::count_if(pixels.begin(), pixels.end(), [](Rgb c) { return c.r + c.g + c.b > 60; });
  };
  const auto first = screen();
  ASSERT_TRUE(first);
  const std::vector<Rgb> before = drawingArea(*first);
  std::vector<Rgb> after;
  ASSERT_TRUE(within(10, [&] {
    const auto shot = screen();
    if (shot) after = drawingArea(*shot);
    return shot && after != before;
  })) << "the picture did not change; the game said: " << gameLog();
  EXPECT_GE(lit(after), 10) << "the title shows nothing";
  EXPECT_TRUE(game.running()) << gameLog();
}

INSTANTIATE_TEST_SUITE_P(Sessions, WaylandWindow,
                         ::testing::Values(Session{"native", false}, Session{"xwayland", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The requests the game sent, as the Wayland library logs them (WAYLAND_DEBUG=client): every
// top-level window, the splash's and the main window, says the desktop entry's id as its app id.
TEST(WaylandWindowIdentity, TheAppIdIsTheIdOfTheDesktopEntry) {
  if (!haveTool("weston") || !haveTool("Xvfb")) GTEST_SKIP() << "needs weston and Xvfb";
  testing::TempDir dir;
  const WestonSession session(dir.path());
  ASSERT_TRUE(session.ready()) << session.log();
  const Weston& weston = session.weston();
  const std::filesystem::path log = dir.path() / "game.log";
  Background game("cd '" + dir.path().string() + "' && exec env -u DISPLAY " + weston.clientEnvironment() +
                      " SDL_VIDEODRIVER=wayland WAYLAND_DEBUG=client " TAVO_GAME_BINARY,
                  log.string());
  ASSERT_TRUE(within(20, [&] { return fileText(log).find(R"(.set_title("Tavo dla Windows"))") != std::string::npos; }))
      << "the main window never came: " << fileText(log).substr(0, 2000);
  const std::string requests = fileText(log);
  std::vector<std::string> appIds;
  for (auto at = requests.find(".set_app_id("); at != std::string::npos; at = requests.find(".set_app_id(", at + 1))
    appIds.push_back(requests.substr(at + 12, requests.find(')', at) - at - 12));
  const std::string id = std::filesystem::path(TAVO_DESKTOP_ENTRY).stem().string();
  ASSERT_GE(appIds.size(), 2u) << "the splash and the main window";
  for (const std::string& appId : appIds) EXPECT_EQ(appId, "\"" + id + "\"");
}

// With SDL's framebuffer acceleration turned off by the player's environment, SDL's Wayland
// driver has no way to present a window: the game says so and ends, rather than running unseen.
TEST(WaylandWindowWithoutPresentation, TheGameSaysSoAndEndsWithAnError) {
  if (!haveTool("weston") || !haveTool("Xvfb")) GTEST_SKIP() << "needs weston and Xvfb";
  testing::TempDir dir;
  const WestonSession session(dir.path());
  ASSERT_TRUE(session.ready()) << session.log();
  const Weston& weston = session.weston();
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
