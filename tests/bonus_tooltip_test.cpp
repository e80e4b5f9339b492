// Bonuses say their names: the pointer resting half a second on a row of the bonus bar shows the
// bonus's name in a tooltip over the picture, which goes when the pointer leaves the row, a button
// is pressed or play ends, and never touches the back surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/bonuses.h"
#include "rules_fixture.h"
#include "view/bonus_bar.h"

namespace tavo {
namespace {

using testing::RulesGame;

// A game with every bonus held, the pointer off the bar.
struct BarGame : RulesGame {
  BarGame() : RulesGame(0, true) {
    stored().bonusesOn = 1;
    newGame(9, 9);
    BonusState& b = form.game.bonus;
    b.rerollCount = b.skipSpawnCount = b.removeBallCount = b.swapCount = b.jokerCount = 1;
    b.shortLineTicks = b.triplePointsTicks = 200;
    b.clearColour = 3;
    form.odswiezekran();
    rest(320, 240, 20);
  }
  // The pointer moved to (x, y) and left there so long, the timers running.
  void rest(int x, int y, int milliseconds) {
    host.queueMouseMove(x, y);
    host.queuePause(milliseconds);
    host.run(form, [&] { return host.queuedInput() == 0; });
  }
  static std::pair<int, int> middleOf(int row) {
    const Rect r = bonusBarRowRect(row);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  const Tooltip& tip() const { return form.bonusTooltip.tip(); }
  bool shown() const { return form.bonusTooltip.shown(); }
};

TEST(BonusTooltip, HalfASecondOnARowNamesItsBonusAsTheHelpDoes) {
  const std::vector<std::string> names{"Nowy podgląd",   "Odwołanie następnych kulek", "Usunięcie kulki",
                                       "Zamiana kulek",  "Joker",                      "Krótsze linie",
                                       "Potrójne punkty", "Usunięcie koloru"};
  for (int row = 0; row < bar_row::kCount; ++row) {
    BarGame g;
    const auto [x, y] = BarGame::middleOf(row);
    g.rest(x, y, 480);
    EXPECT_FALSE(g.shown()) << row;
    g.rest(x, y, 20);
    ASSERT_TRUE(g.shown()) << row;
    EXPECT_EQ(g.tip().text(), names[static_cast<std::size_t>(row)]);
    // Near the pointer, below it, inside the picture.
    const Rect box = g.tip().bounds();
    EXPECT_FALSE(box.contains(x, y)) << row;
    EXPECT_GT(box.top, y) << row;
    EXPECT_LT(box.top, y + 60) << row;
    EXPECT_GE(box.left, 0) << row;
    EXPECT_LE(box.right, kSurfaceWidth) << row;
    EXPECT_LE(box.bottom, kSurfaceHeight) << row;
  }
}

TEST(BonusTooltip, ItGoesWhenThePointerLeavesTheRowAndComesBackOnlyAfterARest) {
  BarGame g;
  const auto [x, y] = BarGame::middleOf(3);
  g.rest(x, y, 500);
  ASSERT_TRUE(g.shown());
  g.rest(x + 20, y + 5, 200);  // moving inside the row keeps it
  EXPECT_TRUE(g.shown());
  // Shown for the pointer at the row's top, the tip begins above the row's foot: the pointer
  // can go onto it without leaving the row, and that sends it away.
  const Rect row = bonusBarRowRect(3);
  g.rest(320, 240, 20);
  g.rest(x, row.top, 500);
  ASSERT_TRUE(g.shown());
  const Rect box = g.tip().bounds();
  ASSERT_LT(box.top, row.bottom);
  g.rest(box.left + 2, box.top + 1, 20);
  EXPECT_FALSE(g.shown());
  g.rest(x, row.top, 500);  // still on the row: it stays away
  EXPECT_FALSE(g.shown());
  g.rest(320, 240, 20);
  g.rest(x, y, 500);
  ASSERT_TRUE(g.shown());
  const auto [nx, ny] = BarGame::middleOf(4);
  g.rest(nx, ny, 20);  // onto the next row: the old name goes, the new one waits
  EXPECT_FALSE(g.shown());
  g.rest(nx, ny, 480);
  EXPECT_EQ(g.tip().text(), "Joker");
  g.rest(320, 240, 500);  // off the bar
  EXPECT_FALSE(g.shown());
  // Moving about on a row before the tip shows starts the rest anew.
  for (int i = 0; i < 5; ++i) g.rest(nx + i, ny, 200);
  EXPECT_FALSE(g.shown());
}

TEST(BonusTooltip, APressSendsItAwayUntilThePointerHasLeftTheRow) {
  const std::vector<std::pair<const char*, std::function<void(HeadlessHost&, int, int)>>> presses{
      {"right button", [](HeadlessHost& h, int x, int y) { h.queueClick(x, y, MouseButton::Right); }},
      {"left button", [](HeadlessHost& h, int x, int y) { h.queueClick(x, y); }},
      {"key", [](HeadlessHost& h, int, int) { h.queueKey('A'); }},
  };
  for (const auto& [name, press] : presses) {
    BarGame g;
    const auto [x, y] = BarGame::middleOf(5);  // a timed bonus: a click on it does nothing
    g.rest(x, y, 500);
    ASSERT_TRUE(g.shown()) << name;
    press(g.host, x, y);
    g.rest(x, y, 1000);
    EXPECT_FALSE(g.shown()) << name;
    g.rest(320, 240, 20);
    g.rest(x, y, 500);
    EXPECT_TRUE(g.shown()) << name;
  }
}

TEST(BonusTooltip, OnlyABonusHeldWhilePlayingHasItsNameShown) {
  BarGame g;
  const auto [x, y] = BarGame::middleOf(0);
  g.form.game.bonus.rerollCount = 0;
  g.rest(x, y, 1000);
  EXPECT_FALSE(g.shown());  // an empty row names nothing
  const auto [cx, cy] = BarGame::middleOf(bar_row::kClearColour);
  g.rest(cx, cy, 500);
  ASSERT_TRUE(g.shown());
  g.form.game.bonus.clearColour = 0;  // used up
  g.rest(cx, cy, 20);
  EXPECT_FALSE(g.shown());
  g.form.game.bonus.clearColour = 4;
  g.rest(cx, cy, 500);
  ASSERT_TRUE(g.shown());
  g.form.game.turn.gameOver = 1;  // the game ends: the tip goes with it
  g.rest(cx, cy, 40);
  EXPECT_NE(g.form.gameMode, GameMode::Playing);
  EXPECT_FALSE(g.shown());
}

TEST(BonusTooltip, ItIsALayerOverThePictureAndTheBackSurfaceStaysAsItWas) {
  BarGame g;
  const auto [x, y] = BarGame::middleOf(1);
  g.rest(x, y, 480);
  ASSERT_FALSE(g.shown());
  const Surface& back = g.host.surface();
  const std::vector<std::uint16_t> before(back.row(0), back.row(0) + kSurfaceWidth * kSurfaceHeight);
  g.rest(x, y, 20);
  ASSERT_TRUE(g.shown());
  EXPECT_EQ(std::vector<std::uint16_t>(back.row(0), back.row(0) + kSurfaceWidth * kSurfaceHeight), before);
  // On the screen: the black border and the pale yellow inside, with the name's dark ink.
  const Rect box = g.tip().bounds();
  EXPECT_EQ(g.host.screenPixel(box.left, box.top), (Rgb{0, 0, 0}));
  EXPECT_EQ(g.host.screenPixel(box.right - 1, box.bottom - 1), (Rgb{0, 0, 0}));
  const Rgb paper = g.host.screenPixel(box.left + 1, box.top + 1);
  EXPECT_GT(paper.r, 240);
  EXPECT_GT(paper.g, 240);
  EXPECT_GT(paper.b, 200);
  EXPECT_LT(paper.b, paper.r);
  int ink = 0;
  for (int py = box.top + 2; py < box.bottom - 2; ++py)
    for (int px = box.left + 2; px < box.right - 2; ++px) ink += g.host.screenPixel(px, py).r < 100;
  EXPECT_GT(ink, 30);
  // Gone, the picture under it shows again as the back surface has it.
  g.rest(320, 240, 20);
  const std::uint16_t under = back.pixel(box.left + 1, box.top + 1);
  EXPECT_EQ(g.host.screenPixel(box.left + 1, box.top + 1), (Rgb{red565(under), green565(under), blue565(under)}));
}

TEST(BonusTooltip, ItNeverShowsWhileADialogTakesTheInput) {
  BarGame g;
  const auto [x, y] = BarGame::middleOf(2);
  g.rest(x, y, 500);
  ASSERT_TRUE(g.shown());
  EventSink dialog;  // what a modal dialog's input is to the host
  g.host.pushModalInput(dialog);
  g.rest(x, y, 1000);  // the frames go on behind it
  EXPECT_FALSE(g.shown());
  g.host.popModalInput(dialog);
  g.rest(x, y, 500);
  EXPECT_TRUE(g.shown());
}

}  // namespace
}  // namespace tavo
