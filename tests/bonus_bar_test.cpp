// The bonus bar as the player sees it and clicks it: rows drawn from the Bonusy patterns with
// their count, erased to the background when the bonus is gone, hit inside their bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/scoring_pass.h"
#include "rules_fixture.h"

namespace tavo {
namespace {

using testing::RulesGame;
namespace sprite_id = testing::sprite_id;

// A game with the bonuses on and the test sheets, its bar's rows read back from the surface.
struct BarGame : RulesGame {
  // The option is set before the new game starts, so the game begins with bonuses on. The two
  // balls in the bottom corner form no line and stay behind when a test's line vanishes, so the
  // board does not become empty.
  BarGame() : RulesGame(0, true) {
    stored().bonusesOn = 1;
    newGame(10, 10);
    setBoard({"", "", "", "", "", "", "", "", "", "........12"});
  }
  // The row as the bar must draw it: its picture and "X" + number ending at x 105.
  bool rowShows(int slot, int picture, const std::string& text) {
    // The pixels on the surface are copied before the expected row is drawn over the same place;
    // in the other order the row would be compared with itself. Slot 2, for example, starts at y
    // 170. When the row matches, the drawing leaves the compared pixels as they were.
    const int top = 90 + 40 * slot;
    std::vector<std::uint16_t> shown;
    for (int y = top; y < top + 30; ++y)
      for (int x = 17; x < 109; ++x) shown.push_back(pixel(x, y));
    form.drawPattern(form.Obr, obr::kBonusy, 17, top, picture);
    Canvas& canvas = form.canvas;
    // The canvas must have the bar's own font, colour and clear brush, or the text would differ in
    // width or background. The text is right-aligned: one 20 pixels wide starts at x 85.
    canvas.font = FontSpec{"Arial", 15, false};
    canvas.fontColour = {255, 255, 255};
    canvas.brushStyle = BrushStyle::Clear;
    if (!text.empty()) canvas.textOut(105 - canvas.textWidth(text), top + 7, text);
    std::size_t i = 0;
    // After the first mismatch the short circuit also stops the index from advancing, which does
    // no harm because the result can no longer become true.
    bool same = true;
    for (int y = top; y < top + 30; ++y)
      for (int x = 17; x < 109; ++x) same = same && shown[i++] == pixel(x, y);
    return same;
  }
  // Looks one column further right than the comparison of a drawn row, up to x 109, and a single
  // leftover pixel is enough to fail.
  bool rowErased(int slot) {
    const int top = 90 + 40 * slot;
    for (int y = top; y < top + 30; ++y)
      for (int x = 17; x < 110; ++x)
        if (pixel(x, y) != sprite_id::kTlo) return false;
    return true;
  }
  void clickRow(int slot) { clickAt(60, 90 + 40 * slot + 15); }
};

TEST(BonusBar, ARowAppearsWithItsCountAndIsErasedWhenUsedUp) {
  BarGame g;
  g.tick();
  for (int slot = 0; slot < 8; ++slot) EXPECT_TRUE(g.rowErased(slot)) << slot;

  g.setBoard({"111111", "", "", "", "", "", "", "", "", "........12"});  // a line of 6
  GameRules rules = g.form.rules();
  scoringPass(rules);
  g.tick();
  EXPECT_TRUE(g.rowShows(0, 0, "X1"));
  // Drawn text ends left of x 105.
  for (int y = 90; y < 120; ++y) EXPECT_NE(g.pixel(105, y), 0xFFFF);

  // The sounds of the scoring are dropped and the flag is cleared, so that what is checked next
  // can only come from the click.
  g.takeSounds();
  g.form.game.board.nextBallsChanged = 0;
  g.clickRow(0);
  EXPECT_EQ(g.form.game.bonus.rerollCount, 0);
  EXPECT_EQ(g.form.game.board.nextBallsChanged, 1);
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::Reroll});
  g.tick();
  EXPECT_TRUE(g.rowErased(0));

  // Used up: a further click does nothing.
  g.form.game.board.nextBallsChanged = 0;
  g.clickRow(0);
  EXPECT_EQ(g.form.game.board.nextBallsChanged, 0);
  EXPECT_TRUE(g.takeSounds().empty());
}

TEST(BonusBar, ArmingShowsTheArmedPictureAndARightClickCancels) {
  struct Case {
    int slot;
    InteractionMode mode;
    // The picture of the row before arming and while armed.
    int plain, armed;
  } const cases[] = {
      {2, InteractionMode::RemoveBall, 3, 4}, {3, InteractionMode::SwapFirst, 18, 19}, {4, InteractionMode::PlaceJoker, 5, 6}};
  for (const Case& c : cases) {
    BarGame g;
    g.form.game.bonus.removeBallCount = g.form.game.bonus.swapCount = g.form.game.bonus.jokerCount = 2;
    g.tick();
    g.takeSounds();
    g.clickRow(c.slot);
    EXPECT_EQ(g.form.game.turn.interactionMode, c.mode);
    EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::Send});
    g.tick();
    EXPECT_TRUE(g.rowShows(c.slot, c.armed, "X2"));
    // Arming one bonus must leave the other two rows on their plain pictures.
    for (int other : {2, 3, 4})
      if (other != c.slot) {
        EXPECT_TRUE(g.rowShows(other, other == 2 ? 3 : other == 3 ? 18 : 5, "X2"));
      }
    // A right click away from the bar cancels. Neither arming nor cancelling spends anything, so
    // the three counts of 2 still add up to 6.
    g.clickAt(300, 300, true);
    EXPECT_EQ(g.form.game.turn.interactionMode, InteractionMode::Normal);
    g.tick();
    EXPECT_TRUE(g.rowShows(c.slot, c.plain, "X2"));
    EXPECT_EQ(g.form.game.bonus.removeBallCount + g.form.game.bonus.swapCount + g.form.game.bonus.jokerCount, 6);
  }
}

TEST(BonusBar, RowsAreHitInsideTheirBoundsOnly) {
  struct Case {
    int x, y;
    bool hit;
  } const cases[] = {{17, 90, true}, {108, 119, true}, {16, 100, false}, {109, 100, false}, {60, 89, false},
                     {60, 120, false}, {60, 129, false}};
  // A single reroll is held, so a hit shows as the count falling to 0. Row 0 covers x 17 to 108
  // and y 90 to 119; the 10 pixels below it, up to y 129, belong to no row.
  for (const Case& c : cases) {
    BarGame g;
    g.form.game.bonus.rerollCount = 1;
    g.clickAt(c.x, c.y);
    EXPECT_EQ(g.form.game.bonus.rerollCount, c.hit ? 0 : 1) << c.x << "," << c.y;
  }
}

TEST(BonusBar, TheColourRowShowsItsPictureUntilTheColourIsRemoved) {
  BarGame g;
  g.setBoard({"1213J", "B1..1", "", "", "", "", "", "", "", "........12"});
  // Any value but 0 means the bonus is held. It is no count, so the row is expected without text.
  g.form.game.bonus.clearColour = 1;
  g.tick();
  EXPECT_TRUE(g.rowShows(7, 7, ""));
  g.clickRow(7);
  EXPECT_EQ(g.form.game.bonus.clearColour, 0);
  g.tick();
  EXPECT_TRUE(g.rowErased(7));
}

TEST(BonusBar, TheTimedRowsShowTheSecondsLeftUntilTheyAreOver) {
  BarGame g;
  BonusState& b = g.form.game.bonus;
  b.shortLineTicks = 200;
  b.triplePointsTicks = 15;
  // Ten ticks make a second and a started second counts in full: 200 falls to 199 and shows 20, 15
  // falls to 14 and shows 2.
  g.form.zegarTimer();
  g.tick();
  EXPECT_TRUE(g.rowShows(5, 2, "X20"));
  EXPECT_TRUE(g.rowShows(6, 1, "X2"));
  // Nine more ticks leave 190 and 5. The exact 190 shows 19, not 20, so the seconds are rounded up
  // and not simply increased by one.
  for (int i = 0; i < 9; ++i) g.form.zegarTimer();
  g.tick();
  EXPECT_TRUE(g.rowShows(5, 2, "X19"));
  EXPECT_TRUE(g.rowShows(6, 1, "X1"));
  // The second timer reaches 0 here and its row goes, while the first stands at 185 and still
  // shows 19.
  for (int i = 0; i < 5; ++i) g.form.zegarTimer();
  g.tick();
  EXPECT_TRUE(g.rowErased(6));
  EXPECT_TRUE(g.rowShows(5, 2, "X19"));
  while (b.shortLineTicks > 0) g.form.zegarTimer();
  g.tick();
  EXPECT_TRUE(g.rowErased(5));
}

}  // namespace
}  // namespace tavo
