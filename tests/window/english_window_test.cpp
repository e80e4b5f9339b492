// The real game started under an English locale, in a real window on an X server of the test's
// own: its caption, its playing screen's labels, its menu, dialogs, boxes and title in English.
// Screenshots of each are kept in the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/picture.h"
#include "platform/resources.h"
#include "test_support.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;
using window::RealGame;
using window::sameOnSurface;
using window::Shot;

bool isFace(Rgb c) { return sameOnSurface(c, {192, 192, 192}); }

// The pixels of the score's label where the English background and the Polish one differ.
std::vector<std::pair<int, int>> labelPixels(const Picture& english, const Picture& polish) {
  std::vector<std::pair<int, int>> differing;
  for (int y = 20; y < 42; ++y)
    for (int x = 10; x < 120; ++x)
      if (!sameOnSurface(english.pixel(x, y), polish.pixel(x, y))) differing.emplace_back(x, y);
  return differing;
}

class EnglishWindow : public window::WindowTest {
 protected:
  testing::TempDir dir_;
};

TEST_F(EnglishWindow, TheGameSpeaksEnglishOnItsScreensDialogsAndBoxes) {
  ASSERT_TRUE(testing::saveSettingsAnyScoreEnters(dir_.path() / "tavo.kfg"));
  RealGame game(dir_.path(), display(), "LANGUAGE=en");
  // The splash is "Tavo" too: the main window is the one of the picture's size under the menu.
  const auto mainWindowOpen = [&] { return game.open("Tavo") && game.geometry().find("640x500") != std::string::npos; };
  bool opened = mainWindowOpen();
  for (int i = 0; i < 300 && !opened; ++i) {
    std::this_thread::sleep_for(100ms);
    opened = mainWindowOpen();
  }
  ASSERT_TRUE(opened) << game.log();
  const auto english = decodeBmp(builtinResource("BITMAP_TLO_en"));
  const auto polish = decodeBmp(builtinResource("BITMAP_TLO"));
  ASSERT_TRUE(english && polish);
  const std::vector<std::pair<int, int>> label = labelPixels(*english, *polish);
  ASSERT_GT(label.size(), 50u);
  std::this_thread::sleep_for(4s);  // the best scores scroll into sight
  game.capture("english-title.png");
  // The settings, between games: its face beside the difficulty's frame.
  const auto settingsShown = [](const Shot& s) { return isFace(s.drawingArea(297, 228)); };
  game.key("F5");
  const auto shows = [](const std::optional<Shot>& shot, const auto& ready) { return shot && ready(*shot); };
  EXPECT_TRUE(shows(game.captureWhen(settingsShown, "english-settings.png"), settingsShown));
  game.key("Return");
  game.captureWhen([&](const Shot& s) { return !settingsShown(s); });

  game.key("F2");
  const auto englishLabel = [&](const Shot& s) {
    std::size_t seen = 0;
    for (auto [x, y] : label) seen += sameOnSurface(s.drawingArea(x, y), english->pixel(x, y));
    return seen == label.size();
  };
  ASSERT_TRUE(shows(game.captureWhen(englishLabel, "english-playing.png"), englishLabel));

  // Each window over the board shows in the middle of the playing screen; the question stays open.
  const std::optional<Shot> playing = game.capture();
  ASSERT_TRUE(playing);
  const Rgb board = playing->drawingArea(320, 240);
  const auto covered = [&](const Shot& s) { return !sameOnSurface(s.drawingArea(320, 240), board); };
  struct Step {
    const char* key;
    const char* shot;
    const char* closeKey;
  } const steps[] = {{"F6", "english-configuration.png", "Return"},
                     {"F1", "english-about.png", "Escape"},
                     {"F3", "english-question.png", nullptr}};
  for (const Step& step : steps) {
    game.key(step.key);
    EXPECT_TRUE(shows(game.captureWhen(covered, step.shot), covered)) << step.shot;
    if (!step.closeKey) break;
    game.key(step.closeKey);
    game.captureWhen([&](const Shot& s) { return !covered(s); });
  }
  game.key("Return");  // Yes: the name dialog over the frozen board
  const auto nameDialog = [](const Shot& s) { return isFace(s.drawingArea(154, 299)); };
  EXPECT_TRUE(shows(game.captureWhen(nameDialog, "english-record-dialog.png"), nameDialog));
  game.key("Return");
  std::this_thread::sleep_for(6s);
  game.capture("english-title-with-name.png");
}

}  // namespace
}  // namespace tavo
