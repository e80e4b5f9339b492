// The game among the other windows of an X11 desktop run by openbox: every start beside a window
// manager that starts at the same moment reaches the title; the window wears the game's own
// icon, and size hints that let the window manager neither resize nor maximise it, at every zoom.
// Its windows are known by the id of the game's desktop entry, and the X server's screen saver
// comes on over the game left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "art/app_icon.h"
#include "test_support.h"
#include "window/desktop_support.h"
#include "window/screen_saver_watch.h"

namespace tavo {
namespace {

using namespace window;

bool haveDesktopTools() {
  return haveTool("Xvfb") && haveTool("openbox") && haveTool("xdotool") && haveTool("import") && haveTool("xprop");
}

// The numbers of a window property, as xprop prints them in decimal.
std::vector<std::uint64_t> propertyNumbers(const std::string& display, const std::string& window,
                                           const std::string& property) {
  std::istringstream text(output("DISPLAY=" + display + " timeout 10 xprop -id " + window + " -f " + property +
                                 " 32c ' $0+' " + property + " 2>/dev/null"));
  std::string word;
  text >> word;  // the property's name
  std::vector<std::uint64_t> numbers;
  for (std::uint64_t n = 0; text >> n;) {
    numbers.push_back(n);
    text.ignore(1);  // the comma
  }
  return numbers;
}

// One start: an X server of its own, openbox and the game started at the same moment.
struct RaceStart {
  explicit RaceStart(const std::filesystem::path& folder) : x(folder, 1024, 768) {
    if (x.name().empty()) return;
    std::filesystem::create_directories(folder / "game");
    windowManager.emplace("env DISPLAY=" + x.name() + " openbox --sm-disable");
    game.emplace(folder / "game", x.name());
  }
  // The main window is mapped and shows the game's menu bar.
  bool reachedTitle() {
    if (!game || !game->open()) return false;
    auto barShown = [](const Shot& s) { return isFace(s.at(300, 4)); };
    const auto shot = game->captureWhen(barShown, {}, 15);  // fails while the window is unmapped
    return shot && barShown(*shot);
  }
  FreeXvfb x;
  std::optional<Background> windowManager;
  std::optional<RealGame> game;
};

TEST(DesktopWindow, EveryStartBesideAStartingWindowManagerReachesTheTitle) {
  if (!haveDesktopTools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool, xprop and ImageMagick";
  constexpr int kStarts = 20;
  testing::TempDir dir;
  std::vector<std::unique_ptr<RaceStart>> starts(kStarts);
  std::vector<int> reached(kStarts, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kStarts; ++i)
    threads.emplace_back([&, i] {
      starts[i] = std::make_unique<RaceStart>(dir.path() / std::to_string(i));
      reached[i] = starts[i]->reachedTitle();
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < kStarts; ++i)
    EXPECT_TRUE(reached[i]) << "start " << i << " on " << starts[i]->x.name() << ": "
                            << (starts[i]->game ? starts[i]->game->log() : "no X server");
}

TEST(DesktopWindow, WearsTheGamesIconAndSizeHintsThatForbidResizingAtEveryZoom) {
  if (!haveDesktopTools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool, xprop and ImageMagick";
  testing::TempDir dir;
  FreeXvfb x(dir.path(), 1600, 1200);  // tall enough for the window to open at twice its size
  ASSERT_FALSE(x.name().empty());
  Background openbox("env DISPLAY=" + x.name() + " openbox --sm-disable");
  ASSERT_TRUE(within(10, [&] {
    return output("DISPLAY=" + x.name() + " xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
  }));
  std::filesystem::create_directories(dir.path() / "game");
  RealGame game(dir.path() / "game", x.name());
  ASSERT_TRUE(game.open()) << game.log();

  // The icon, pixel for pixel: straight ARGB, as drawn (openbox would show a generic one).
  const art::RgbaImage drawn = art::drawAppIcon(art::kWindowIconSize);
  const auto icon = propertyNumbers(x.name(), game.window(), "_NET_WM_ICON");
  ASSERT_GE(icon.size(), 2U);
  ASSERT_EQ(icon[0], static_cast<std::uint64_t>(drawn.width));
  ASSERT_EQ(icon[1], static_cast<std::uint64_t>(drawn.height));
  ASSERT_EQ(icon.size(), 2 + drawn.pixels.size() / 4);
  int differing = 0;
  for (std::size_t i = 0; i + 2 < icon.size(); ++i) {
    const std::uint8_t* p = drawn.pixels.data() + i * 4;
    differing += icon[i + 2] != (std::uint64_t{p[3]} << 24 | std::uint64_t{p[0]} << 16 | std::uint64_t{p[1]} << 8 | p[2]);
  }
  EXPECT_EQ(differing, 0);

  // At each zoom the hints hold the window at its size, and the window manager offers neither
  // resizing nor maximising (openbox draws its maximise button disabled).
  for (const auto& [keys, size] : {std::pair<const char*, std::string>{"", "1280x1000"}, {"ctrl+minus", "640x500"},
                                  {"ctrl+plus", "1280x1000"}}) {
    if (*keys) game.key(keys);
    EXPECT_TRUE(within(5, [&] { return game.geometry().find("Geometry: " + size) != std::string::npos; }))
        << keys << ": " << game.geometry();
    const auto by = size.find('x');
    const std::string expected = size.substr(0, by) + " by " + size.substr(by + 1);
    const std::string hints = output("DISPLAY=" + x.name() + " xprop -id " + game.window() + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: " + expected), std::string::npos) << keys << hints;
    EXPECT_NE(hints.find("maximum size: " + expected), std::string::npos) << keys << hints;
    const std::string actions =
        output("DISPLAY=" + x.name() + " xprop -id " + game.window() + " _NET_WM_ALLOWED_ACTIONS");
    EXPECT_NE(actions.find("_NET_WM_ACTION_MOVE"), std::string::npos) << actions;
    for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
      EXPECT_EQ(actions.find(refused), std::string::npos) << keys << ": " << actions;
  }
}

// The value of `key` in the desktop entry's main group; empty when it has none.
std::string desktopEntryValue(const std::string& key) {
  std::istringstream entry(fileText(TAVO_DESKTOP_ENTRY));
  for (std::string line; std::getline(entry, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

// The game started on an X server of its own, without a window manager, its window open.
class GameAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveDesktopTools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool, xprop and ImageMagick";
    x_.emplace(dir_.path(), 1024, 768);
    ASSERT_FALSE(x_->name().empty());
    std::filesystem::create_directories(dir_.path() / "game");
    game_.emplace(dir_.path() / "game", x_->name());
    ASSERT_TRUE(game_->open()) << game_->log();
  }

  testing::TempDir dir_;
  std::optional<FreeXvfb> x_;
  std::optional<RealGame> game_;
};

TEST_F(GameAlone, ItsWindowsAreKnownByTheIdOfItsDesktopEntry) {
  const std::string id = std::filesystem::path(TAVO_DESKTOP_ENTRY).stem().string();
  EXPECT_EQ(desktopEntryValue("StartupWMClass"), id);
  // The instance and the class, as xprop prints them.
  EXPECT_EQ(trimmed(output("DISPLAY=" + x_->name() + " timeout 10 xprop -id " + game_->window() + " WM_CLASS")),
            "WM_CLASS(STRING) = \"" + id + "\", \"" + id + "\"");
}

TEST_F(GameAlone, TheScreenSaverComesOnOverTheGameLeftAlone) {
  ScreenSaverWatch saver(x_->name());
  ASSERT_TRUE(saver.connected());
  saver.comeOnAfter(2);
  // The title keeps drawing meanwhile; only input holds the saver off.
  EXPECT_TRUE(within(20, [&] { return saver.on(); })) << "the saver never came on";
  EXPECT_TRUE(game_->running()) << game_->log();
}

}  // namespace
}  // namespace tavo
