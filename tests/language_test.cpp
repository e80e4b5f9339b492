// The game in the player's language: the locale chooses the catalogue, the texts with numbers take
// them where the translation puts them, and an English game shows English menus, dialogs, boxes,
// commentary, title lines, pictures and help, while the Polish texts stay as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "font_needs.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "platform/widgets/classic_look.h"
#include "platform/widgets/text_fitting.h"
#include "rules/cp1250.h"
#include "rules/new_game.h"
#include "rules/turn.h"
#include "shell/about_window.h"
#include "shell/actions.h"
#include "shell/configuration_dialog.h"
#include "shell/file_messages.h"
#include "shell/game_home.h"
#include "shell/name_dialog.h"
#include "shell/scores_window.h"
#include "shell/settings_dialog.h"
#include "test_support.h"
#include "view/bonus_bar.h"
#include "view/sprite_sheets.h"
#include "view/title_hint.h"
#include "view/title_screen.h"

namespace tavo {
namespace {

using testing::HeadlessGame;

// The locale's variables as one case sets them; the others are unset.
using Locale = std::map<std::string, std::string>;
constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The language chosen from `locale` with the build's catalogues while it lives; then Polish again.
class ChosenLanguage {
 public:
  explicit ChosenLanguage(const Locale& locale) {
    for (const char* name : kLocaleVariables) unsetenv(name);
    for (const auto& [name, value] : locale) setenv(name.c_str(), value.c_str(), 1);
    chooseLanguage(TAVO_CATALOGUES);
  }
  ~ChosenLanguage() {
    for (const char* name : kLocaleVariables) unsetenv(name);
    setenv("LC_ALL", "C.UTF-8", 1);
    chooseLanguage(TAVO_CATALOGUES);
  }
  ChosenLanguage(const ChosenLanguage&) = delete;
  ChosenLanguage& operator=(const ChosenLanguage&) = delete;
};

const Locale kEnglish{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}};
const Locale kPolish{{"LC_ALL", "C.UTF-8"}};

TEST(Language, TheLocaleChoosesTheCatalogueAsGettextReadsIt) {
  struct Case {
    Locale locale;
    const char* language;  // of the catalogue chosen; "" for none (Polish)
  } const cases[] = {
      {{{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, ""},  // C and POSIX are always the Polish game
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, ""},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, "en"},
      {{{"LANG", "en_GB.UTF-8"}}, "en"},  // generated here or not
      {{{"LANG", "en_US"}}, "en"},
      {{{"LANG", "pl_PL.UTF-8"}}, ""},
      {{{"LANG", "pl_PL.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
      {{{"LC_ALL", "pl_PL.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, ""},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pl"}}, ""},
      {{{"LANG", "de_DE.UTF-8"}}, ""},  // no German catalogue: the source's Polish
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:en"}}, "en"},
      {{{"LANG", "en/x"}}, ""},  // what is no language names no folder of catalogues
      {{}, ""},
  };
  for (const Case& c : cases) {
    std::string named;
    for (const auto& [name, value] : c.locale) named += name + "=" + value + " ";
    const ChosenLanguage chosen(c.locale);
    EXPECT_EQ(catalogueLanguage(), c.language) << named;
    EXPECT_STREQ(tr("&Nowa gra"), *c.language ? "&New game" : "&Nowa gra") << named;
  }
  EXPECT_STREQ(tr("&Nowa gra"), "&Nowa gra");  // Polish again once the case is over
}

TEST(Language, PlacesTakeTheirArgumentsWhereverThePatternPutsThem) {
  struct Case {
    const char* pattern;
    std::vector<std::string_view> args;
    const char* shown;
  } const cases[] = {
      {"Premia {1} pkt. za ułożenie kulek {2} razy", {"30", "4"}, "Premia 30 pkt. za ułożenie kulek 4 razy"},
      {"{2} times, {1} points", {"30", "4"}, "4 times, 30 points"},
      {"{1}{1}", {"ab"}, "abab"},
      {"{3} and {0} and {}", {"a", "b"}, "{3} and {0} and {}"},  // no argument: left as written
      {"{1", {"a"}, "{1"},
      {"{1}", {"{2}"}, "{2}"},  // an argument is never read as a pattern
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    if (c.args.size() == 1) shown = fillPlaces(c.pattern, {c.args[0]});
    else shown = fillPlaces(c.pattern, {c.args[0], c.args[1]});
    EXPECT_EQ(shown, c.shown) << c.pattern;
  }
}

// The access letters of the menus, of each menu's entries and of each box's buttons differ from
// one another in both languages, so that Alt and a letter reach every one of them.
TEST(Language, AccessLettersStayDistinctInEveryLanguage) {
  for (const Locale& locale : {kPolish, kEnglish}) {
    const ChosenLanguage chosen(locale);
    std::vector<std::vector<std::string>> groups;
    std::vector<std::string> menus;
    for (const MenuLayout& menu : menuLayout()) {
      menus.emplace_back(tr(menu.caption));
      std::vector<std::string> entries;
      for (int entry : menu.entries)
        if (entry >= 0) entries.emplace_back(tr(allActions()[static_cast<std::size_t>(entry)].caption));
      groups.push_back(entries);
    }
    groups.push_back(menus);
    groups.push_back(MessageBoxContent{}.buttons);
    groups.push_back({tr("&Spróbuj ponownie"), tr("&Wyjdź bez zapisu")});
    groups.push_back({tr("&Spróbuj ponownie"), tr("&Wyjdź bez zachowania gry")});
    for (const auto& group : groups) {
      std::set<int> keys;
      for (const std::string& caption : group) {
        const int key = classic::parseMnemonic(caption).key;
        EXPECT_NE(key, 0) << caption;
        EXPECT_TRUE(keys.insert(key).second) << caption << " shares its letter";
      }
    }
  }
}

// The pixels a text inks when drawn with its cell's corner at (0, 0).
Rect inkOf(TextRenderer& text, const FontSpec& font, const std::string& shown) {
  std::vector<std::uint16_t> pixels(2048 * 128, 0);
  const PixelView view{pixels.data(), 2048, 128, 2048};
  return text.drawInto(view, {0, 0, view.width, view.height}, 0, 0, font, {255, 255, 255}, shown);
}

// Every text of a control inks only the room it has there, the caption only its bar, and a label
// that sizes itself to its text stays in the client area and ends before any control that
// stands to its right on its rows.
std::vector<std::string> overflows(TextRenderer& text, const Dialog& dialog) {
  std::vector<std::string> found;
  const auto inks = [&](const FontSpec& font, const std::string& shown, Rect room) {
    const Rect ink = inkOf(text, font, shown);
    // The smoothed descenders may reach two pixels below the cell, as everywhere in the game.
    return ink.empty() || (ink.right <= room.width() && ink.bottom <= room.height() + 2);
  };
  if (dialog.hasCaptionBar() && !inks(dialog.captionFont, dialog.caption(), dialog.captionTextRoom()))
    found.push_back("caption \"" + dialog.caption() + "\"");
  const Rect client{0, 0, dialog.clientWidth(), dialog.clientHeight()};
  for (const auto& control : dialog.controls()) {
    if (!control->visible()) continue;
    for (const ShownText& shown : control->shownTexts())
      if (!inks(shown.font, shown.text, shown.room))
        found.push_back("\"" + shown.text + "\" inks " + std::to_string(inkOf(text, shown.font, shown.text).right) +
                        " pixels in " + std::to_string(shown.room.width()));
    const auto* label = dynamic_cast<const Label*>(control.get());
    if (!label || !label->sizesItself()) continue;
    if (intersection(client, label->bounds()) != label->bounds()) found.push_back("\"" + label->text() + "\" leaves the dialog");
    const int inkRight = label->left() + inkOf(text, label->font(), label->text()).right;
    for (const auto& other : dialog.controls()) {
      const bool toItsRight = other->left() > label->left() && other->top() < label->bottom() && other->bottom() > label->top();
      if (toItsRight && inkRight > other->left())
        found.push_back("\"" + label->text() + "\" reaches into the control at " + std::to_string(other->left()));
    }
  }
  return found;
}

class DialogTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(DialogTexts, EveryDialogAndBoxOfTheGameFitsItsTexts) {
  const ChosenLanguage chosen(std::string_view(GetParam()) == "en" ? kEnglish : kPolish);
  HeadlessGame g;
  TextRenderer& text = g.host.text();
  if (const std::string missing = testing::missingFace(text, {"Tahoma", 11, false}, "Tahoma", "fonts-wine"); !missing.empty())
    GTEST_SKIP() << missing;
  const auto expectFits = [&](const Dialog& dialog, const std::string& name) {
    for (const std::string& overflow : overflows(text, dialog)) ADD_FAILURE() << name << ": " << overflow;
  };
  expectFits(g.form.FormKFG().dialog(), "configuration");
  expectFits(g.form.FormOpcje().dialog(), "settings");
  expectFits(g.form.Formoprog().dialog(), "about");
  TFormwpis& name = g.form.Formwpis();
  for (const char* headline : {"Pierwsze miejsce na liście najlepszych!", "Jesteś na liście najlepszych!"}) {
    name.nagl.setText(tr(headline));
    name.wyn.setText(trFormat("Twój wynik: {1}", {"99999999"}));
    expectFits(name.dialog(), "name");
  }

  // The best scores at their widest: every text of the list whole in its column but a name of 40
  // letters, which is cut with "…".
  for (RuleProfile& list : g.form.storedProfiles)
    for (BestScoreEntry& e : list.bestScores) {
      e.points = 99'999'999;
      e.lastColumn = e.lastRow = kMaxLastIndex;
      e.colourCount = kMaxColours;
      e.newBallsPerTurn = kMaxNewBalls;
      e.neededToScore = 10;
      e.bonusesOn = e.bombsOn = 1;
    }
  g.form.storedProfiles[1].bestScores[4].name.assign(std::string(40, 'W'));
  TFormwyniki& scores = g.form.Formwyniki();
  expectFits(scores.dialog(), "best scores");
  for (int type : {0, 1}) {
    scores.lista.setItemIndex(type);
    int cut = 0;
    for (const ScoreListCell& cell : scores.listCells()) {
      EXPECT_LE(inkOf(text, cell.shown.font, cell.shown.text).right, cell.shown.room.width()) << cell.shown.text;
      cut += cell.shown.text.find(kEllipsis) != std::string::npos;
    }
    EXPECT_EQ(cut, type) << "the long name only";
  }

  // Each box the game shows, as it shows it.
  std::vector<MessageBoxContent> boxes;
  g.form.showMessage = [&](const MessageBoxContent& content) {
    boxes.push_back(content);
    return 1;  // Nie, or the other way out: nothing is left
  };
  g.form.ActionNowagraExecute();  // a game starts without a question
  g.form.ActionNowagraExecute();
  g.form.ActionPrzerwijgreExecute();
  g.form.FormCloseQuery();
  g.form.ask(tr("Kontynuować przerwaną grę?"), TForm1::QuestionIcon::Question);
  const std::filesystem::path file = g.dir.path() / "tavo.kfg", game = g.dir.path() / "tavo-0123456789abcdef.gra";
  for (int error : {EACCES, ENOSPC, EDQUOT, EROFS, ENOENT, EISDIR, EIO, ELOOP, EINVAL, ENAMETOOLONG}) {
    g.form.retryWriteAtExit(settingsNotWritten(file, error), tr("&Wyjdź bez zapisu"));
    g.form.retryWriteAtExit(keptGameNotWritten(game, error), tr("&Wyjdź bez zachowania gry"));
    g.form.tellNotice(gameNotKeptDuringPlay(game, error));
  }
  for (SettingsFileState state : {SettingsFileState::Unreadable, SettingsFileState::ReadOnly, SettingsFileState::NotRegular})
    g.form.tellNotice(keptSettingsNotice(state, file));
  for (KeptGameFound found : {KeptGameFound::Damaged, KeptGameFound::Unreadable, KeptGameFound::NotRegular})
    for (bool setAside : {false, true}) g.form.tellNotice(notContinuedNotice(found, game, setAside));
  g.form.tellNotice(helpShownNowhere(g.dir.path() / "pomoc.html"));
  g.form.tellNotice(waitingCopyNotice(tr("ustawienia i najlepsze wyniki"), file, file.string() + ".czeka.1"));
  g.form.tellNotice(waitingCopyNotice(tr("przerwana gra"), game, game.string() + ".czeka.1"));
  GameFolders nowhere;
  g.form.tellNotice(prepareHome(nowhere));
  ASSERT_GE(boxes.size(), 40u);
  for (const MessageBoxContent& content : boxes) {
    MessageBox box(text, content);
    expectFits(box, content.text);
    testing::expectInsideTheDrawingArea(box, content.text);
    EXPECT_EQ(box.caption(), std::string_view(GetParam()) == "en" ? "Attention!" : "Uwaga!");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTexts, ::testing::Values("pl", "en"));

TEST(Language, AnEnglishGameShowsItsWordsAndKeepsThePlayersName) {
  const ChosenLanguage chosen(kEnglish);
  BestScoreEntry entry{};
  entry.points = 1234;
  entry.name.assign(utf8ToCp1250("Łucja Żak"));
  entry.lastColumn = entry.lastRow = 8;
  entry.colourCount = 6;
  entry.newBallsPerTurn = 3;
  entry.neededToScore = 5;
  entry.bonusesOn = 1;
  entry.bombsOn = 1;
  const std::array<std::string, 3> lines = bestScoreLines(2, entry);
  EXPECT_EQ(lines[0], "2) 00001234 Łucja Żak");
  EXPECT_EQ(lines[1], "9X9 colours:6 new balls:3");
  EXPECT_EQ(lines[2], "needed:5/+bonuses/+bombs");
  EXPECT_EQ(entry.name.utf8(), "Łucja Żak");

  HeadlessGame g;
  EXPECT_EQ(g.form.FormOpcje().dialog().caption(), "Game settings");
  EXPECT_EQ(g.form.Formwpis().dialog().caption(), "New record!");
  EXPECT_EQ(bonusName(0), "New preview");
  EXPECT_EQ(titleStartHint(), "Space, Enter or a click – a new game");
}

// A streak premium paid after a move that scores nothing, then a line of five that clears the
// board, in `locale`.
std::vector<std::string> commentsOfATurn(const Locale& locale) {
  const ChosenLanguage chosen(locale);
  HeadlessGame g;
  g.form.options.extraAnimations = 0;
  g.form.options.risingDifficulty = 0;
  g.form.stored().lastColumn = g.form.stored().lastRow = 9;
  g.form.nowa_gra();
  std::vector<std::string> comments;
  g.form.commentObserver = [&](std::string_view comment, CommentStyle) { comments.emplace_back(comment); };
  auto& cells = g.form.game.board.planes.cells;
  const auto click = [&](int x, int y) {
    TurnInput input;
    input.boardClick = Square{x, y};
    GameRules rules = g.form.rules();
    gameStep(rules, input);
  };
  cells.fill(0);
  cells[squareIndex(0, 0)] = 1;
  cells[squareIndex(0, 9)] = 2;
  recountBalls(g.form.game.board, playArea(g.form.active()));
  g.form.game.board.nextBalls.fill(0);
  g.form.game.scoring.streak = 2;
  click(0, 0);
  click(5, 5);
  cells.fill(0);
  for (int x = 0; x < 4; ++x) cells[squareIndex(x, 3)] = 3;
  cells[squareIndex(4, 5)] = 3;
  recountBalls(g.form.game.board, playArea(g.form.active()));
  click(4, 5);
  click(4, 3);
  return comments;
}

TEST(Language, TheCommentaryOfAnEnglishGameIsWholeEnglishSentences) {
  const std::vector<std::string> polish = commentsOfATurn(kPolish), english = commentsOfATurn(kEnglish);
  EXPECT_EQ(polish, (std::vector<std::string>{"Premia 32 pkt. za ułożenie kulek 2 razy pod rząd", "5 kulek = 25 pkt.",
                                               "Brawo! Super premia 200 pkt. za wyczyszczenie planszy!"}));
  EXPECT_EQ(english, (std::vector<std::string>{"A premium of 32 pts. for scoring 2 times in a row", "5 balls = 25 pts.",
                                                "Bravo! A super premium of 200 pts. for clearing the board!"}));
}

bool samePixels(const Picture& a, const Picture& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (!std::equal(a.row(y), a.row(y) + a.width() * 3, b.row(y))) return false;
  return true;
}

TEST(Language, TheEnglishGameDrawsTheEnglishPicturesAndOpensTheEnglishHelp) {
  for (const Locale& locale : {kPolish, kEnglish}) {
    const ChosenLanguage chosen(locale);
    const bool english = catalogueLanguage() == "en";
    HeadlessGame g;
    g.form.loadSprites();
    const std::optional<Picture> own = decodeBmp(builtinResource(english ? "BITMAP_TLO_en" : "BITMAP_TLO"));
    const std::optional<Picture> other = decodeBmp(builtinResource(english ? "BITMAP_TLO" : "BITMAP_TLO_en"));
    ASSERT_TRUE(own && other);
    const Picture background = g.form.Obr[obr::kTlo].source();
    EXPECT_TRUE(samePixels(background, *own));
    EXPECT_FALSE(samePixels(background, *other));
    g.form.Indeks1Click();
    ASSERT_FALSE(g.host.openedDocuments.empty());
    EXPECT_EQ(std::filesystem::path(g.host.openedDocuments.back()).filename(), english ? "pomoc.en.html" : "pomoc.html");
  }
}

// --help and the window's caption of the real program, in the locale it is started in.
std::string answerOf(const std::string& variables, const std::string& args) {
  const std::string command = "env -u LANGUAGE -u LC_ALL -u LANG -u LC_MESSAGES " + variables + " " TAVO_GAME_BINARY " " + args + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(Language, HelpOfTheProgramIsInTheLanguageOfItsLocale) {
  const std::string polish = answerOf("LC_ALL=C LANGUAGE=en", "--help");
  EXPECT_NE(polish.find("with a Polish interface"), std::string::npos) << polish;
  EXPECT_EQ(answerOf("LANG=pl_PL.UTF-8", "--help"), polish);
  const std::string english = answerOf("LC_ALL=C.UTF-8 LANGUAGE=en", "--help");
  EXPECT_NE(english.find("in Polish and English"), std::string::npos) << english;
  EXPECT_EQ(answerOf("LANG=en_GB.UTF-8", "--help"), english);
  EXPECT_EQ(answerOf("LANG=en_US.UTF-8", "--version"), "tavo " TAVO_VERSION "\n");
}

}  // namespace
}  // namespace tavo
