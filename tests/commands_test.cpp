// The commands of the menu and their shortcuts: the questions and what only Tak does, commands
// unavailable during a game, shutdown with its write, a signal, colour symbols, zoom and help.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_io.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/message_box.h"
#include "rules/settings_file.h"
#include "test_support.h"
#include "view/bonus_bar.h"

namespace tavo {
namespace {

using testing::HeadlessGame;

// A started game whose questions are answered by `answer` and whose dialogs only count.
struct CommandGame : HeadlessGame {
  std::vector<std::string> questions;
  std::vector<std::string> shown;  // captions of the dialogs shown
  int answer = 0;                  // the button chosen: 0 Tak, 1 Nie

  CommandGame() {
    form.start();
    form.showMessage = [this](const MessageBoxContent& content) {
      questions.push_back(content.text);
      return answer;
    };
    form.showModal = [this](Dialog& dialog) { shown.push_back(dialog.caption()); };
  }
  void key(int code, bool ctrl = false) { form.onKeyDown(code, ctrl, false); }
  bool settingsFileExists() { return std::filesystem::exists(dir.path() / "tavo.kfg"); }
};

TEST(Commands, QuestionsActOnlyOnTak) {
  struct Case {
    const char* name;
    int key;
    bool playing;
    const char* question;
    int answer;
    bool newGame, gameOver, quits;
  } const cases[] = {
      {"F2 on the title starts at once", vk::kF2, false, "", 0, true, false, false},
      {"F2 during a game asks; Nie keeps it", vk::kF2, true, "Czy chcesz przerwać obecną grę?", 1, false, false, false},
      {"F2 during a game asks; Tak starts anew", vk::kF2, true, "Czy chcesz przerwać obecną grę?", 0, true, false, false},
      {"F3 asks; Nie goes on", vk::kF3, true, "Czy na pewno chcesz przerwać grę?", 1, false, false, false},
      {"F3 asks; Tak ends the game", vk::kF3, true, "Czy na pewno chcesz przerwać grę?", 0, false, true, false},
      {"F3 on the title is not there", vk::kF3, false, "", 0, false, false, false},
      {"F10 asks; Nie keeps everything", vk::kF10, true, "Czy na pewno chcesz opuścić grę?", 1, false, false, false},
      {"F10 asks; Tak leaves", vk::kF10, true, "Czy na pewno chcesz opuścić grę?", 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandGame g;
    if (c.playing) g.form.nowa_gra();
    g.form.game.scoring.score = 77;
    g.answer = c.answer;
    g.key(c.key);
    EXPECT_EQ(g.questions, *c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
    EXPECT_EQ(g.form.gameMode == GameMode::Playing && g.form.game.scoring.score == 0, c.newGame);
    EXPECT_EQ(g.form.game.turn.gameOver, c.gameOver ? 1 : 0);
    EXPECT_EQ(g.host.quitRequested(), c.quits);
    EXPECT_EQ(g.settingsFileExists(), c.quits);  // only leaving writes the settings
  }
}

TEST(Commands, TheWindowsCloseButtonAsksAsF10DoesAndASignalDoesNot) {
  CommandGame g;
  g.answer = 1;
  g.form.onCloseRequest();
  EXPECT_EQ(g.questions.size(), 1u);
  EXPECT_FALSE(g.host.quitRequested());
  EXPECT_FALSE(g.settingsFileExists());
  g.form.onTerminate();
  EXPECT_EQ(g.questions.size(), 1u);
  EXPECT_TRUE(g.host.quitRequested());
  g.form.finishTermination();
  EXPECT_TRUE(g.settingsFileExists());
}

TEST(Commands, TheGameSettingsAreNotAvailableDuringAGame) {
  CommandGame g;
  g.key(vk::kF5);
  g.key(vk::kF6);
  g.key(vk::kF1);
  EXPECT_EQ(g.shown, (std::vector<std::string>{"Ustawienia gry", "Konfiguracja gry", ""}));
  g.form.nowa_gra();
  g.shown.clear();
  g.key(vk::kF5);
  g.key(vk::kF6);  // the configuration opens during a game too
  EXPECT_EQ(g.shown, std::vector<std::string>{"Konfiguracja gry"});
}

TEST(Commands, AFailedWriteAtExitIsToldWithARetry) {
  CommandGame g;
  // A folder in the settings file's place: the write fails however often it is tried.
  std::filesystem::create_directories(g.dir.path() / "tavo.kfg" / "inner");
  int asked = 0;
  g.form.showMessage = [&](const MessageBoxContent& content) {
    if (++asked == 1) return 0;  // Tak to "Czy na pewno chcesz opuścić grę?"
    EXPECT_NE(content.text.find("Nie udało się zapisać ustawień w pliku"), std::string::npos) << content.text;
    EXPECT_NE(content.text.find((g.dir.path() / "tavo.kfg").string()), std::string::npos) << content.text;
    EXPECT_NE(content.text.find("w tym miejscu jest folder"), std::string::npos) << content.text;
    EXPECT_EQ(content.buttons, (std::vector<std::string>{"&Spróbuj ponownie", "&Wyjdź bez zapisu"}));
    return asked == 2 ? 0 : 1;  // try again once, then leave without saving
  };
  g.key(vk::kF10);
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(g.host.quitRequested());
  EXPECT_TRUE(std::filesystem::is_directory(g.dir.path() / "tavo.kfg"));
}

TEST(Commands, AFileThatWasKeptIsToldAtExitAndStaysAsItWas) {
  struct Case {
    SettingsFileState found;
    const char* says;
  } const cases[] = {{SettingsFileState::Unreadable, "Nie udało się odczytać pliku ustawień"},
                     {SettingsFileState::ReadOnly, "jest tylko do odczytu"}};
  for (const Case& c : cases) {
    CommandGame g;
    g.form.settingsFound = c.found;
    std::vector<MessageBoxContent> told;
    g.form.showMessage = [&](const MessageBoxContent& content) {
      told.push_back(content);
      return 0;
    };
    g.key(vk::kF10);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].text.find(c.says), std::string::npos) << told[1].text;
    EXPECT_EQ(told[1].buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(g.host.quitRequested());
    EXPECT_FALSE(g.settingsFileExists());
  }
}

// A settings file the game will not write is told as soon as the game starts, and again at exit;
// a link stays a link and what it leads to stays as it was.
TEST(Commands, ASettingsFileThatIsKeptIsToldAtTheStart) {
  struct Case {
    const char* name;
    bool link;
    std::size_t toldAtStart;
  } const cases[] = {{"a link", true, 1}, {"no file", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessGame g;
    const auto kfg = g.dir.path() / "tavo.kfg";
    const auto target = g.dir.path() / "passwd";
    std::ofstream(target) << "root:x:0:0\n";
    if (c.link) std::filesystem::create_symlink(target, kfg);
    std::vector<MessageBoxContent> told;
    g.form.showMessage = [&](const MessageBoxContent& content) {
      told.push_back(content);
      return 0;
    };
    g.form.loadSettings();
    g.form.start();
    ASSERT_EQ(told.size(), c.toldAtStart);
    if (c.toldAtStart) {
      EXPECT_NE(told[0].text.find("nie jest zwykłym plikiem"), std::string::npos) << told[0].text;
      EXPECT_NE(told[0].text.find(kfg.string()), std::string::npos) << told[0].text;
      EXPECT_EQ(told[0].buttons, std::vector<std::string>{"OK"});
    }
    g.form.onKeyDown(vk::kF10, false, false);
    EXPECT_EQ(told.size(), c.toldAtStart * 2 + 1);  // the question, then the notice again
    EXPECT_EQ(std::filesystem::is_symlink(kfg), c.link);
    EXPECT_EQ(readFileBytes(target, 100).value_or(std::vector<std::uint8_t>{}).size(), 11u);
    if (!c.link) {
      EXPECT_EQ(std::filesystem::file_size(kfg), kSettingsFileSize);
    }
  }
}

TEST(Commands, ColourSymbolsAndZoomAreKeptInThePadding) {
  CommandGame g;
  g.host.largestZoom = 3;
  EXPECT_FALSE(colourSymbolsOn(g.form.options));
  g.key('K', true);
  EXPECT_TRUE(colourSymbolsOn(g.form.options));
  EXPECT_EQ(g.form.options.padding2[0], 1);
  g.key(vk::kOemPlus, true);
  g.key(vk::kAdd, true);
  g.key(vk::kOemPlus, true);  // no larger than fits
  EXPECT_EQ(g.host.zoom(), 3);
  g.key(vk::kOemMinus, true);
  EXPECT_EQ(g.host.zoom(), 2);
  EXPECT_EQ(g.form.options.padding2[1], 2);
  g.key('K', true);
  EXPECT_EQ(g.form.options.padding2[0], 0);
}

TEST(Commands, TheAutomaticZoomFollowsTheScreen) {
  struct Case {
    int screenHeight, stored, expected;
  } const cases[] = {{768, 0, 1}, {1080, 0, 2}, {1000, 0, 1}, {1080, 1, 1}, {2160, 3, 3}};
  for (const Case& c : cases) {
    HeadlessGame g;
    g.host.screenPixelsHigh = c.screenHeight;
    g.host.largestZoom = 4;
    setStoredZoom(g.form.options, c.stored);
    EXPECT_EQ(g.form.wantedZoom(), c.expected) << c.screenHeight << " " << c.stored;
  }
}

TEST(Commands, IndeksOpensTheHelpFileOfTheFolderFirst) {
  CommandGame g;
  g.form.Indeks1Click();
  // The help document lies beside the test programs; a file tavo.chm in the working folder is
  // opened instead once it is there.
  const std::size_t before = g.host.openedDocuments.size();
  std::ofstream(g.dir.path() / "tavo.chm") << "x";
  g.form.Indeks1Click();
  ASSERT_EQ(g.host.openedDocuments.size(), before + 1);
  EXPECT_EQ(std::filesystem::path(g.host.openedDocuments.back()).filename(), "tavo.chm");
  g.host.documentsOpen = false;  // the desktop cannot open it: the game's own document is tried
  g.form.Indeks1Click();
  ASSERT_EQ(g.host.openedDocuments.size(), before + 3);
  EXPECT_EQ(std::filesystem::path(g.host.openedDocuments.back()).filename(), "pomoc.html");
}

// Where no program is set for web pages, or the page cannot be opened, the player is told where
// the game's own help document is, and no program gets it.
TEST(Commands, IndeksWithNoViewerForThePageTellsWhereTheHelpIs) {
  struct Case {
    const char* name;
    bool viewersSet, documentsOpen;
    std::size_t opened;
  } const cases[] = {{"no program for web pages", false, true, 0}, {"the page cannot be opened", true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandGame g;
    g.host.viewersSet = c.viewersSet;
    g.host.documentsOpen = c.documentsOpen;
    g.form.Indeks1Click();
    EXPECT_EQ(g.host.openedDocuments.size(), c.opened);
    ASSERT_EQ(g.questions.size(), 1u);
    EXPECT_NE(g.questions[0].find("Pomoc gry jest w pliku "), std::string::npos) << g.questions[0];
    EXPECT_NE(g.questions[0].find("pomoc.html"), std::string::npos) << g.questions[0];
  }
}

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

// The picture as the display shows it now.
std::vector<Rgb> shownPicture(const HeadlessHost& host) {
  std::vector<Rgb> shown;
  for (int y = 0; y < kSurfaceHeight; ++y)
    for (int x = 0; x < kSurfaceWidth; ++x) shown.push_back(host.screenPixel(x, y));
  return shown;
}

int differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b, Rect within) {
  int count = 0;
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kSurfaceWidth + static_cast<std::size_t>(x);
      count += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b;
    }
  return count;
}

// A change of display is shown whole by its own flip, as no frame of the game may follow soon
// (none does while the window is in the background): during a game with its score, its preview,
// a streak and bonuses, and on the title screen its last frame.
TEST(Commands, FullScreenAndBackShowTheWholePictureInTheirOwnFlip) {
  struct Case {
    const char* name;
    bool playing;
  };
  for (const Case& c : {Case{"playing", true}, Case{"title", false}}) {
    SCOPED_TRACE(c.name);
    CommandGame g;
    g.form.options.bigCursor = 0;
    g.form.options.extraAnimations = 0;
    g.rules().bonusesOn = 1;
    if (c.playing) {
      g.form.nowa_gra();
      g.form.game.scoring.score = 4321;
      g.form.game.scoring.streak = 3;
      g.form.game.bonus.rerollCount = 2;
      g.form.game.bonus.jokerCount = 1;
      markBonusRow(g.form.bar, bar_row::kReroll);
      markBonusRow(g.form.bar, bar_row::kJoker);
    }
    for (int tick = 0; tick < 200; ++tick) g.form.DXTimer1Timer();  // score and streak rolled up
    const std::vector<Rgb> before = shownPicture(g.host);
    for (const bool full : {true, false}) {
      g.key(vk::kF4);
      ASSERT_EQ(g.host.fullScreen, full);
      const std::vector<Rgb> after = shownPicture(g.host);
      EXPECT_EQ(differing(before, after, {0, 0, kSurfaceWidth, 462}), 0) << (full ? "full screen" : "windowed");
    }
  }
}

}  // namespace
}  // namespace tavo
