// The menu bar installed in a headless host: Alt and the access letters, the arrows over the
// entries that can be chosen, the mouse on the bar and in the drop-down, and the game running
// on behind an open menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/widgets/presentation.h"
#include "platform/widgets/menu_bar.h"

namespace tavo {
namespace {

constexpr KeyModifiers kAlt{false, false, true};

struct Game : EventSink {
  int frames = 0, keysDown = 0, keysUp = 0, buttons = 0, padDowns = 0, padUps = 0, stickMoves = 0;
  void onFrameTimer() override { ++frames; }
  void onMouseDown(MouseButtons) override { ++buttons; }
  void onKeyDown(int, bool, bool) override { ++keysDown; }
  void onKeyUp(int, bool, bool) override { ++keysUp; }
  void onPadButton(PadButton, bool down) override { ++(down ? padDowns : padUps); }
  void onPadAxis(PadAxis, float) override { ++stickMoves; }
};

// The game's menu, every entry recording its caption when it runs.
struct GameMenu {
  HeadlessHost host;
  MenuBar bar{host.text()};
  Game game;
  std::vector<std::string> ran;
  bool openWhileRunning = false;

  GameMenu() {
    const auto entry = [&](int menu, const char* caption, const char* shortcut, bool enabled = true) {
      MenuItem item;
      item.caption = caption;
      item.shortcut = shortcut;
      item.enabled = enabled;
      item.onClick = [this, caption] {
        ran.push_back(caption);
        openWhileRunning = bar.isOpen();
      };
      return bar.addItem(menu, std::move(item));
    };
    const int gra = bar.addMenu("&Gra");
    entry(gra, "Nowa gra", "F2");
    entry(gra, "Przerwij grę", "F3", false);
    bar.addSeparator(gra);
    entry(gra, "Wyjście", "F10");
    const int opcje = bar.addMenu("&Opcje");
    entry(opcje, "Ustawienia gry", "F5");
    entry(opcje, "Konfiguracja", "F6");
    bar.addSeparator(opcje);
    entry(opcje, "Dźwięki", "Ctrl+S");
    entry(opcje, "Pełny ekran", "F4");
    const int pomoc = bar.addMenu("&Pomoc");
    entry(pomoc, "O programie", "F1");
    entry(pomoc, "Indeks", "");
    host.initializeDisplay(false);
    host.installMenuBar(&bar);
  }
  void run() {
    host.run(game, [&] { return host.queuedInput() == 0; });
  }
  // Drawing-area pixel in the middle of a menu's caption on the bar.
  std::pair<int, int> caption(int menu) const {
    const Rect r = bar.captionRect(menu);
    return {bar.left() + (r.left + r.right) / 2, bar.top() + (r.top + r.bottom) / 2};
  }
  std::pair<int, int> item(int index) const {
    const Rect r = bar.itemRect(index);
    return {bar.dropDown().left() + (r.left + r.right) / 2, bar.dropDown().top() + (r.top + r.bottom) / 2};
  }
};

TEST(MenuBar, AltAndTheAccessLetterOpenAMenuAndTheArrowsSkipWhatCannotBeChosen) {
  GameMenu m;
  m.host.queueKey('G', kAlt);
  m.run();
  ASSERT_TRUE(m.bar.isOpen());
  EXPECT_EQ(m.bar.openMenu(), 0);
  EXPECT_EQ(m.bar.highlighted(), 0);
  struct Step {
    int key, menu, item;
  };
  for (const Step& s : std::vector<Step>{{vk::kDown, 0, 3},   // past the disabled entry and the separator
                                         {vk::kDown, 0, 0},   // round the end
                                         {vk::kUp, 0, 3},
                                         {vk::kRight, 1, 0},
                                         {vk::kUp, 1, 4},
                                         {vk::kDown, 1, 0},
                                         {vk::kDown, 1, 1},
                                         {vk::kDown, 1, 3},
                                         {vk::kRight, 2, 0},
                                         {vk::kRight, 0, 0},  // round to the first menu
                                         {vk::kLeft, 2, 0}}) {
    m.host.queueKey(s.key);
    m.run();
    EXPECT_EQ(m.bar.openMenu(), s.menu) << "key " << s.key;
    EXPECT_EQ(m.bar.highlighted(), s.item) << "key " << s.key;
  }
  EXPECT_EQ(m.game.keysDown, 0);  // every key went to the menu
}

TEST(MenuBar, EnterRunsTheEntryOnceTheMenuHasClosedAndEscapeRunsNothing) {
  GameMenu m;
  m.host.queueKey('O', kAlt);
  m.host.queueKey(vk::kDown);
  m.host.queueKey(vk::kEnter);
  m.run();
  EXPECT_EQ(m.ran, std::vector<std::string>{"Konfiguracja"});
  EXPECT_FALSE(m.openWhileRunning);
  EXPECT_FALSE(m.bar.isOpen());
  EXPECT_FALSE(m.bar.dropDown().shown());
  m.host.queueKey('P', kAlt);
  m.host.queueKey(vk::kEscape);
  m.run();
  EXPECT_FALSE(m.bar.isOpen());
  // An entry's own letter chooses it; a letter of no menu goes to the game.
  m.host.queueKey('Z', kAlt);
  m.run();
  EXPECT_FALSE(m.bar.isOpen());
  EXPECT_EQ(m.ran.size(), 1u);
}

// An open menu takes the pad's presses as its keys (the d-pad the arrows, A Enter, B Escape);
// the game sees their releases and the stick, and that its presses do not reach it meanwhile.
TEST(MenuBar, ThePadWorksAnOpenMenuAsItsKeys) {
  GameMenu m;
  m.host.queueKey('O', kAlt);
  m.host.queuePadPress(PadButton::DPadDown);
  m.host.queuePadPress(PadButton::X);  // stands for no key
  m.host.queuePadAxis(PadAxis::LeftY, 1.0f);
  m.run();
  EXPECT_TRUE(m.bar.isOpen());
  EXPECT_EQ(m.bar.highlighted(), 1);
  EXPECT_FALSE(m.host.inputReachesGame());
  EXPECT_EQ(m.game.padDowns, 0);
  EXPECT_EQ(m.game.padUps, 2);
  EXPECT_EQ(m.game.stickMoves, 1);
  m.host.queuePadPress(PadButton::A);
  m.run();
  EXPECT_EQ(m.ran, std::vector<std::string>{"Konfiguracja"});
  EXPECT_TRUE(m.host.inputReachesGame());
  m.host.queueKey('P', kAlt);
  m.host.queuePadPress(PadButton::B);
  m.run();
  EXPECT_FALSE(m.bar.isOpen());
  EXPECT_EQ(m.ran.size(), 1u);
  m.host.queuePadPress(PadButton::A);  // the menu closed: the game's
  m.run();
  EXPECT_EQ(m.game.padDowns, 1);
}

TEST(MenuBar, TheMouseOpensSwitchesAndChoosesButNotDisabledEntries) {
  GameMenu m;
  const auto [gx, gy] = m.caption(0);
  m.host.queueClick(gx, gy);
  m.run();
  ASSERT_EQ(m.bar.openMenu(), 0);
  EXPECT_EQ(m.bar.highlighted(), -1);  // opened by the mouse: nothing lit yet
  const auto [px, py] = m.caption(2);
  m.host.queueMouseMove(px, py);
  m.run();
  EXPECT_EQ(m.bar.openMenu(), 2);
  const auto [ox, oy] = m.caption(0);
  m.host.queueMouseMove(ox, oy);
  m.run();
  ASSERT_EQ(m.bar.openMenu(), 0);
  const auto [dx, dy] = m.item(1);  // "Przerwij grę", disabled
  m.host.queueMouseMove(dx, dy);
  m.run();
  EXPECT_EQ(m.bar.highlighted(), -1);
  m.host.queueClick(dx, dy);
  m.run();
  EXPECT_TRUE(m.bar.isOpen());
  const auto [sx, sy] = m.item(2);  // the separator
  m.host.queueClick(sx, sy);
  m.run();
  EXPECT_TRUE(m.bar.isOpen());
  const auto [nx, ny] = m.item(0);
  m.host.queueMouseMove(nx, ny);
  m.run();
  EXPECT_EQ(m.bar.highlighted(), 0);
  m.host.queueClick(nx, ny);
  m.run();
  EXPECT_EQ(m.ran, std::vector<std::string>{"Nowa gra"});
  EXPECT_FALSE(m.bar.isOpen());
  // A click on the caption of the open menu closes it; a click outside closes it and goes
  // no further.
  m.host.queueClick(gx, gy);
  m.host.queueClick(gx, gy);
  m.run();
  EXPECT_FALSE(m.bar.isOpen());
  m.host.queueClick(gx, gy);
  m.host.queueClick(400, 300);
  m.run();
  EXPECT_FALSE(m.bar.isOpen());
  EXPECT_EQ(m.game.buttons, 0);
  m.host.queueClick(400, 300);
  m.run();
  EXPECT_EQ(m.game.buttons, 1);
}

TEST(MenuBar, TheGameRunsOnBehindAnOpenMenuAndSeesItsKeyReleases) {
  GameMenu m;
  m.host.queueKeyDown(vk::kAlt, kAlt);
  m.host.queueKeyDown('G', kAlt);
  m.host.queueKeyUp('G', kAlt);
  m.host.queueKeyUp(vk::kAlt);
  m.host.queuePause(500);
  m.host.queueKey(vk::kDown);
  m.run();
  EXPECT_TRUE(m.bar.isOpen());
  EXPECT_GE(m.game.frames, 24);
  EXPECT_EQ(m.game.keysDown, 1);  // Alt
  EXPECT_EQ(m.game.keysUp, 3);    // G, Alt and Down, released while the menu was open
}

TEST(MenuBar, InFullScreenTheBarShowsOnlyWhileTheGameAsksOrAMenuIsOpen) {
  GameMenu m;
  EXPECT_TRUE(m.bar.shown());
  EXPECT_EQ(m.bar.top(), -kMenuBarHeight);
  m.host.initializeDisplay(true);
  EXPECT_FALSE(m.bar.shown());
  m.host.queueKey('G', kAlt);
  m.run();
  EXPECT_FALSE(m.bar.isOpen());  // a hidden bar takes no letters
  m.host.setMenuBarShown(true);
  EXPECT_TRUE(m.bar.shown());
  EXPECT_EQ(m.bar.top(), 0);
  m.host.queueKey('G', kAlt);
  m.run();
  ASSERT_TRUE(m.bar.isOpen());
  EXPECT_EQ(m.bar.dropDown().top(), kMenuBarHeight);
  m.host.setMenuBarShown(false);
  EXPECT_TRUE(m.bar.shown());  // kept while its menu is open
  m.host.queueKey(vk::kEscape);
  m.run();
  EXPECT_FALSE(m.bar.shown());
  m.host.initializeDisplay(false);
  EXPECT_TRUE(m.bar.shown());
}

TEST(MenuBar, ChangedEntriesAndOutOfRangeIndicesAreSafe) {
  GameMenu m;
  m.bar.setEnabled(0, 1, true);
  m.bar.setChecked(1, 3, true);
  for (int bad : {-1, 99}) {
    m.bar.setEnabled(bad, 0, false);
    m.bar.setEnabled(0, bad, false);
    m.bar.setChecked(bad, bad, true);
    EXPECT_FALSE(m.bar.enabled(0, bad));
    EXPECT_EQ(m.bar.addItem(bad, {}), -1);
  }
  EXPECT_TRUE(m.bar.checked(1, 3));
  m.host.queueKey('G', kAlt);
  m.host.queueKey(vk::kDown);
  m.run();
  EXPECT_EQ(m.bar.highlighted(), 1);  // now enabled
  m.host.flip();
  m.host.installMenuBar(nullptr);  // closes and takes it away
  EXPECT_FALSE(m.bar.isOpen());
  EXPECT_FALSE(m.bar.shown());
  m.host.flip();
}

}  // namespace
}  // namespace tavo
