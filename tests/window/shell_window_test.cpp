// The shell of the real game in a real window on an X server of the test's own: the splash
// before the main window, the menu opened by the mouse and by Alt, the about window, a best score
// typed into the name dialog and shown on the title screen, and full screen on a 1920 x 1080
// display with a window manager. Screenshots of each are kept in the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "platform/file_io.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "rules/settings_file.h"
#include "test_support.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using window::RealGame;
using window::Shot;
using namespace std::chrono_literals;

// The dialogs' face colour, as the 16-bit picture brings it to the screen.
bool isFace(Rgb c) { return rgb565(c.r, c.g, c.b) == rgb565(192, 192, 192); }
bool isBlack(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }

// The title screen is black but for its balls and text; the playing screen nowhere is.
bool titleShown(const Shot& s) {
  int black = 0;
  for (int y : {60, 240, 420})
    for (int x : {250, 400, 600}) black += isBlack(s.drawingArea(x, y));  // right of an open menu
  return black >= 6;
}

// The title's frames run, the start done: its hint stands in grey in the bottom right corner.
bool titleRunning(const Shot& s) {
  int drawn = 0;
  for (int y = 455; y < 475; ++y)
    for (int x = 420; x < 636; ++x) drawn += !isBlack(s.drawingArea(x, y));
  return titleShown(s) && drawn > 40;
}

class ShellWindow : public window::WindowTest {
 protected:
  void fullScreenScalesByTwoAndComesBack(window::WindowManager manager);
  testing::TempDir dir_;
};

TEST_F(ShellWindow, TheSplashShowsBeforeTheMainWindowAndIsGoneWhenItAppears) {
  RealGame game(dir_.path(), display());  // a first start: the colour cache is written while the splash shows
  std::string firstSeen;
  bool splashWhileMain = false;
  for (int i = 0; i < 2000; ++i) {
    const std::string list = game.xdoOutput("search --pid " + game.pid());
    for (std::size_t at = 0; at < list.size();) {
      const std::size_t end = list.find('\n', at);
      const std::string id = list.substr(at, end - at);
      at = end == std::string::npos ? list.size() : end + 1;
      const std::string name = window::trimmed(game.xdoOutput("getwindowname " + id));
      if (firstSeen.empty() && !name.empty()) {
        firstSeen = name;
        if (name == "Tavo") {
          // The splash shows for a moment only: it may be gone again before its size is asked.
          const std::string geometry = game.xdoOutput("getwindowgeometry " + id);
          if (geometry.find("Geometry:") != std::string::npos) {
            EXPECT_NE(geometry.find("340x171"), std::string::npos) << geometry;
          }
          game.captureWindow(id, "shell-splash.png");
        }
      }
    }
    const bool mainShown = list.find('\n') != std::string::npos && !game.findWindow().empty();
    if (mainShown) {
      splashWhileMain = game.xdoOutput("search --all --pid " + game.pid() + " --name '^Tavo$'") != "";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(firstSeen, "Tavo");  // the splash's own name
  EXPECT_FALSE(splashWhileMain);
}

TEST_F(ShellWindow, TheMenuOpensByTheMouseAndByAltAndRunsItsEntries) {
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  // Below the bar, over the black title screen, an open drop-down shows the dialog face.
  auto dropDown = [](const Shot& s) { return isFace(s.at(145, kMenuBarHeight + 20)); };
  game.click(14, kMenuBarHeight / 2);  // "Gra"
  EXPECT_TRUE(game.captureWhen(dropDown, "shell-menu-open.png").has_value());
  EXPECT_TRUE(dropDown(*game.capture()));
  game.key("Escape");
  EXPECT_TRUE(game.captureWhen([&](const Shot& s) { return !dropDown(s); }).has_value());
  EXPECT_FALSE(dropDown(*game.capture()));
  game.key("alt+g");
  const auto opened = game.captureWhen(dropDown);
  EXPECT_TRUE(dropDown(*opened));
  // "Nowa gra" with Return: the playing screen replaces the title.
  EXPECT_TRUE(titleShown(*opened));
  game.key("Return");
  const auto playing = game.captureWhen([](const Shot& s) { return !titleShown(s); }, "shell-menu-new-game.png");
  ASSERT_TRUE(playing);
  EXPECT_FALSE(titleShown(*playing));
  EXPECT_FALSE(dropDown(*playing));
}

TEST_F(ShellWindow, TheAboutWindowOpensOnF1AndClosesOnEscapeOnly) {
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  auto aboutShown = [](const Shot& s) { return !isBlack(s.drawingArea(320, 240)) && !isBlack(s.drawingArea(140, 100)); };
  game.key("F1");
  ASSERT_TRUE(aboutShown(*game.captureWhen(aboutShown, "shell-about.png")));
  game.key("space");
  game.key("a");
  EXPECT_TRUE(aboutShown(*game.captureSettled({120, 90, 520, 390})));
  game.key("Escape");
  EXPECT_FALSE(aboutShown(*game.captureWhen([&](const Shot& s) { return !aboutShown(s); })));
}

TEST_F(ShellWindow, ARecordIsTypedIntoTheNameDialogAndShownOnTheTitle) {
  ASSERT_TRUE(testing::saveSettingsAnyScoreEnters(dir_.path() / "tavo.kfg"));
  // The Polish layout, where Ł has a key (Shift+AltGr+L): without one xdotool binds a spare key to
  // Ł only for the moment of the press, and a game that reads the event after that finds nothing
  // on the key (the first letter went missing now and then under load).
  window::run("setxkbmap -display " + display() + " pl");
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  game.key("F2");
  ASSERT_FALSE(titleShown(*game.captureWhen([](const Shot& s) { return !titleShown(s); })));
  game.key("F3");                        // "Czy na pewno chcesz przerwać grę?"
  ASSERT_TRUE(game.answer("Return"));  // Tak: the name dialog "Nowy rekord!" over the frozen board
  auto dialogShown = [](const Shot& s) { return isFace(s.drawingArea(154, 299)); };  // left of "OK"
  const auto offered = game.captureWhen(dialogShown);
  ASSERT_TRUE(offered && dialogShown(*offered));
  const Rect nameBox{190, 260, 450, 280};  // the name's edit box
  game.type("Łucja");
  ASSERT_TRUE(game.captureWhen([&](const Shot& s) { return !s.sameIn(*offered, nameBox); }));
  const auto behind = game.captureSettled(nameBox);
  ASSERT_TRUE(behind);
  game.capture("shell-record-dialog.png");
  // The frozen board keeps its score box: white digits "0000000" left of the dialog.
  int white = 0;
  for (int y = 50; y < 78; ++y)
    for (int x = 20; x < 108; ++x) white += behind->drawingArea(x, y).r > 240 && behind->drawingArea(x, y).b > 240;
  EXPECT_GT(white, 40);
  game.key("Return");
  // The title screen comes back and its list rises from the bottom edge with the new name first.
  EXPECT_TRUE(titleShown(*game.captureWhen(titleShown)));
  game.key("F10");
  ASSERT_TRUE(game.answer("Return"));
  ASSERT_TRUE(game.ends());
  GameOptions o;
  ProfilePair p;
  Random r(1);
  loadSettings(dir_.path() / "tavo.kfg", o, p, r);
  EXPECT_EQ(p[0].bestScores[0].name.utf8(), "Łucja");
  EXPECT_EQ(p[0].bestScores[0].points, 0);
  EXPECT_EQ(o.playerName.utf8(), "Łucja");
}

// With a window manager, and without one, where the game itself makes the window cover the screen.
void ShellWindow::fullScreenScalesByTwoAndComesBack(window::WindowManager manager) {
  ASSERT_TRUE(useDisplay(1920, 1080, manager)) << "Xvfb did not start a 1920 x 1080 display";
  const bool framed = manager != window::WindowManager::None;
  if (framed && !windowManager()) GTEST_SKIP() << "no window manager (openbox) for full screen";
  {
    // The window at its plain size (a screen this tall would double it by itself).
    GameOptions o;
    ProfilePair p;
    Random r(1);
    setDefaults(o, p, r);
    setStoredZoom(o, 1);
    ASSERT_TRUE(saveSettings(dir_.path() / "tavo.kfg", o, p));
  }
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  game.key("F2");
  ASSERT_FALSE(titleShown(*game.captureWhen([](const Shot& s) { return !titleShown(s); })));
  game.key("F4");
  auto fullScreen = [&] { return game.geometry().find("1920x1080") != std::string::npos; };
  ASSERT_TRUE(window::waitFor(fullScreen, 5)) << game.geometry();
  // The picture scaled by 2 and centred: its top-left corner at (320, 60), black around it.
  const auto background = decodeBmp(builtinResource("BITMAP_TLO"));
  ASSERT_TRUE(background);
  auto picturePixel = [&](const Shot& s, int x, int y) { return s.at(320 + 2 * x, 60 + 2 * y); };
  const auto shot = game.captureWhen([&](const Shot& s) { return !isBlack(picturePixel(s, 100, 300)); },
                                     "shell-fullscreen-1920x1080.png");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(isBlack(shot->at(100, 500)));
  EXPECT_TRUE(isBlack(shot->at(1800, 500)));
  const Rgb expected = background->pixel(40, 300);
  const Rgb seen = picturePixel(*shot, 40, 300);
  EXPECT_LE(std::abs(seen.r - expected.r) + std::abs(seen.g - expected.g) + std::abs(seen.b - expected.b), 24);
  // While Alt is held the menu bar stands over the top of the picture.
  game.xdo("keydown --window " + game.window() + " alt");
  EXPECT_TRUE(isFace(picturePixel(*game.captureWhen([&](const Shot& s) { return isFace(picturePixel(s, 300, 2)); },
                                                    "shell-fullscreen-alt-menu.png"),
                                  300, 2)));
  game.xdo("keyup --window " + game.window() + " alt");
  EXPECT_FALSE(isFace(picturePixel(*game.captureWhen([&](const Shot& s) { return !isFace(picturePixel(s, 300, 2)); }),
                                   300, 2)));
  // Back in a window of the drawing area and the bar, centred on the screen.
  game.key("F4");
  auto windowed = [&] { return game.geometry().find("640x500") != std::string::npos; };
  EXPECT_TRUE(window::waitFor(windowed, 5)) << game.geometry();
  int x = 0, y = 0;
  const std::string where = game.geometry();
  ASSERT_EQ(std::sscanf(where.c_str() + where.find("Position: "), "Position: %d,%d", &x, &y), 2) << where;
  EXPECT_NEAR(x, (1920 - 640) / 2, framed ? 12 : 0) << where;  // the window manager's frame moves it a little
  EXPECT_NEAR(y, (1080 - 500) / 2, framed ? 40 : 0) << where;
}

TEST_F(ShellWindow, FullScreenScalesByTwoOnAFullHdScreenAndComesBack) {
  fullScreenScalesByTwoAndComesBack(window::WindowManager::Openbox);
}

TEST_F(ShellWindow, FullScreenWithoutAWindowManagerCoversTheScreenAndComesBack) {
  fullScreenScalesByTwoAndComesBack(window::WindowManager::None);
}

// A hang-up (the terminal closed), a termination and an interrupt end the game as leaving does,
// with its settings written, and without a question; a machine without a sound device leaves
// nothing on the terminal.
TEST_F(ShellWindow, SignalsEndTheGameWithItsSettingsWritten) {
  for (const char* signal : {"HUP", "TERM", "INT"}) {
    SCOPED_TRACE(signal);
    testing::TempDir folder;
    RealGame game(folder.path(), display());
    ASSERT_TRUE(game.open());
    game.key("F2");
    ASSERT_FALSE(titleShown(*game.captureWhen([](const Shot& s) { return !titleShown(s); })));
    std::system(("kill -" + std::string(signal) + " " + game.pid()).c_str());
    ASSERT_TRUE(game.ends());
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "tavo.kfg"), 2352u);
    std::ifstream log(folder.path() / "game.log");
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said, "");
  }
}

// The X server going away (a log-out, its crash) ends the game in Xlib; the settings are written
// before it ends.
TEST_F(ShellWindow, TheSettingsAreWrittenWhenTheXServerGoesAway) {
  auto display = std::make_unique<window::OwnDisplay>(800, 600);
  if (display->name().empty()) GTEST_SKIP() << "no Xvfb for a display of its own";
  RealGame game(dir_.path(), display->name());
  ASSERT_TRUE(game.open());
  ASSERT_TRUE(titleRunning(*game.captureWhen(titleRunning))) << "started";
  ASSERT_FALSE(std::filesystem::exists(dir_.path() / "tavo.kfg")) << "nothing writes the settings at the start";
  display.reset();
  ASSERT_TRUE(game.ends(10)) << game.log();
  ASSERT_TRUE(std::filesystem::exists(dir_.path() / "tavo.kfg")) << game.log();
  EXPECT_EQ(std::filesystem::file_size(dir_.path() / "tavo.kfg"), 2352u) << game.log();
}

}  // namespace
}  // namespace tavo
