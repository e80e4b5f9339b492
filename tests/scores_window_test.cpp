// "Najlepsze wyniki" (F7): both game types' lists of 20 entries as the title shows them, the entry
// made last marked, closed with Escape or OK, there between games and during one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_layout.h"
#include "platform/widgets/classic_look.h"
#include "shell/scores_window.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::HeadlessGame;

// The rule fields are the ones the rules column prints: last indices 6 and 6 come out as "7X7",
// followed by four colours, three new balls and four needed. bonusesOn is set and bombsOn keeps
// its default, so a row meant to read "+bomby" has to change both.
BestScoreEntry entry(std::int32_t points, const char* name) {
  BestScoreEntry e;
  e.points = points;
  e.name.assign(name);
  e.lastColumn = e.lastRow = 6;
  e.colourCount = 4;
  e.newBallsPerTurn = 3;
  e.neededToScore = 4;
  e.bonusesOn = 1;
  return e;
}

TEST(ScoresWindow, F7ShowsItOnTheTitleAndDuringAGame) {
  HeadlessGame g;
  std::vector<std::string> shown;
  // Recording the caption in place of running the modal loop lets runShortcut return at once, with
  // no key needed to close anything.
  g.form.showModal = [&](Dialog& d) { shown.push_back(d.caption()); };
  ASSERT_TRUE(g.form.runShortcut(vk::kF7));
  g.form.nowa_gra();
  const auto cells = g.form.game.board.planes.cells;
  ASSERT_TRUE(g.form.runShortcut(vk::kF7));
  EXPECT_EQ(shown, (std::vector<std::string>{"Najlepsze wyniki", "Najlepsze wyniki"}));
  EXPECT_EQ(g.form.gameMode, GameMode::Playing);
  EXPECT_EQ(g.form.game.board.planes.cells, cells);
}

TEST(ScoresWindow, ItsLinesAreTheTitlesWithTheEntryMadeLastMarkedOnce) {
  RuleProfile list;
  list.bestScores[0] = entry(2350, "Gracz");
  list.bestScores[1] = entry(2350, "Gracz");
  list.bestScores[2] = entry(100, "Ala");
  list.bestScores[2].bombsOn = 1;
  list.bestScores[2].bonusesOn = 0;
  // Equal to both entry 0 and entry 1, so the expected {0} shows that the first match takes the
  // mark and a duplicate further down stays plain.
  const BestScoreEntry last = entry(2350, "Gracz");
  const auto rows = scoreListRows(list, &last);
  EXPECT_EQ(rows[0].place, "1.");
  EXPECT_EQ(rows[0].points, "00002350");
  EXPECT_EQ(rows[0].name, "Gracz");
  EXPECT_EQ(rows[0].rules, "7X7 kolory:4 nast.kul.:3 ułożyć:4/+bonusy");
  EXPECT_EQ(rows[2].rules, "7X7 kolory:4 nast.kul.:3 ułożyć:4/+bomby");
  EXPECT_EQ(rows[19].place, "20.");
  std::vector<int> marked;
  for (int i = 0; i < kBestScoreCount; ++i)
    if (rows[static_cast<std::size_t>(i)].last) marked.push_back(i);
  EXPECT_EQ(marked, std::vector<int>{0});
  EXPECT_FALSE(scoreListRows(list, nullptr)[0].last);
}

TEST(ScoresWindow, ARecordMadeIsMarkedInItsListOnly) {
  HeadlessGame g;
  g.form.answerDialogsAtOnce("Ewa");
  g.form.nowa_gra();
  // High enough to enter the list at place 1, the line whose colour is sampled below.
  g.form.game.scoring.score = 9'000'000;
  g.form.ActionPrzerwijgreExecute();
  g.form.DXTimer1Timer();  // the end of the game, the name dialog answered
  ASSERT_TRUE(g.form.lastRecord);
  TFormwyniki& w = g.form.Formwyniki();
  Dialog& d = w.dialog();
  d.beginShowing();
  d.onShow();
  testing::expectInsideTheDrawingArea(d, "Najlepsze wyniki");
  const int rowHeight = (w.tabela.height() - 4) / (kBestScoreCount + 1);
  // The colour of a place's line, at the surface's precision.
  const auto rowColour = [&](int place) {
    const Rgb c = d.clientPixel(w.tabela.left() + 3, w.tabela.top() + 2 + rowHeight * place + rowHeight / 2);
    return rgb565(c.r, c.g, c.b);
  };
  const auto shown = [](Rgb c) { return rgb565(c.r, c.g, c.b); };
  EXPECT_EQ(w.lista.itemIndex(), g.form.options.gameType) << "the list of the game type played first";
  EXPECT_EQ(rowColour(1), shown(classic::kSelection));
  EXPECT_EQ(rowColour(2), shown(classic::kWindow));
  // Two lists with indices 0 and 1, so 1 minus the index selects the other one.
  w.lista.setItemIndex(1 - w.lista.itemIndex());
  EXPECT_EQ(rowColour(1), shown(classic::kWindow)) << "nothing marked in the other list";
}

TEST(ScoresWindow, EscapeOrEnterClosesIt) {
  for (const int key : {vk::kEscape, vk::kEnter}) {
    HeadlessGame g;
    // The key must be queued before runModal, which returns only once the dialog has closed.
    g.host.queueKey(key);
    EXPECT_EQ(runModal(g.host, g.form.Formwyniki().dialog(), g.form), 1) << key;
  }
}

}  // namespace
}  // namespace tavo
