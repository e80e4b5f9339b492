// A screen where nothing moves costs the display nothing: a still board under the resting large
// cursor, or a dialog over it, presents no rectangle at all, and the cursor is neither drawn nor
// taken off while it rests. What the display shows stays what the frame loop shows.
#include <gtest/gtest.h>

#include "platform/widgets/message_box.h"
#include "test_support.h"
#include "view/sprite_sheets.h"

namespace tavo {
namespace {

using testing::HeadlessGame;

// A game started as the program starts it, playing with the idle animations off, the pointer at
// (x, y) and every animation of the start over.
struct StillGame : HeadlessGame {
  StillGame(int x, int y) {
    form.start();
    form.options.extraAnimations = 0;
    form.options.bigCursor = 1;
    form.odswiezkursor();
    form.nowa_gra();
    host.deliver(form, InputEvent::mouseMove(x, y));
    for (int i = 0; i < 300; ++i) form.DXTimer1Timer();
  }
  std::int64_t rectsOver(int ticks) {
    const std::int64_t before = host.presented().rects;
    for (int i = 0; i < ticks; ++i) form.DXTimer1Timer();
    return host.presented().rects - before;
  }
  // The cursor's pixels as the display shows them, against the sprite over the back surface.
  bool cursorShownAt(int x, int y) {
    Surface expected = host.surface();
    drawPattern(form.Obr, obr::kMysz, expected, x, y, kCursorPattern);
    for (int dy = 0; dy < 39; ++dy)
      for (int dx = 0; dx < 39; ++dx)
        if (rgb565(host.screenPixel(x + dx, y + dy)) != expected.pixel(x + dx, y + dy)) return false;
    return true;
  }
  // The display shows the back surface in the cursor's block at (x, y): no cursor there.
  bool backShownAt(int x, int y) {
    for (int dy = 0; dy < 39; ++dy)
      for (int dx = 0; dx < 39; ++dx)
        if (rgb565(host.screenPixel(x + dx, y + dy)) != host.surface().pixel(x + dx, y + dy)) return false;
    return true;
  }
};

TEST(StillScreen, AStillBoardUnderTheRestingCursorPresentsNothing) {
  StillGame g(300, 250);
  ASSERT_EQ(g.form.gameMode, GameMode::Playing);
  EXPECT_EQ(g.rectsOver(100), 0);
  EXPECT_TRUE(g.cursorShownAt(300, 250));
  // The back surface holds no cursor between the ticks.
  const Surface before = g.host.surface();
  g.form.DXTimer1Timer();
  EXPECT_EQ(std::vector<std::uint16_t>(before.row(0), before.row(0) + 640 * 480),
            std::vector<std::uint16_t>(g.host.surface().row(0), g.host.surface().row(0) + 640 * 480));
}

TEST(StillScreen, TheRestingCursorIsNeitherSavedNorDrawnNorTakenOff) {
  StillGame g(300, 250);
  // The pointer came from outside the board, so the hover update paints its square again every
  // tick, as it was: that is no change under the cursor.
  ASSERT_NE(g.form.mouse.prevMouseX, g.form.mouse.mouseX);
  // A mark in the cursor's save area survives the ticks: nothing was saved there.
  Surface marked;
  marked.fill(rgb565(0, 255, 0));
  ImageItem& cursor = g.form.Obr[obr::kMysz];
  cursor.copyFrom(marked, {0, 0, 39, 39}, 0, 80);
  const Surface before = g.host.surface();
  for (int i = 0; i < 5; ++i) g.form.DXTimer1Timer();
  Surface saved;
  cursor.copyTo(saved, {0, 80, 39, 119}, 0, 0);
  EXPECT_EQ(saved.pixel(0, 0), rgb565(0, 255, 0));
  EXPECT_EQ(saved.pixel(38, 38), rgb565(0, 255, 0));
  EXPECT_TRUE(g.cursorShownAt(300, 250));
}

TEST(StillScreen, AMovedCursorIsPresentedWhereItWasAndWhereItIs) {
  StillGame g(300, 250);
  g.host.deliver(g.form, InputEvent::mouseMove(100, 100));  // off the board: no square repainted
  const PresentationCount before = g.host.presented();
  g.form.DXTimer1Timer();
  const PresentationCount moved = g.host.presented();
  EXPECT_GT(moved.rects, before.rects);
  EXPECT_LE(moved.pixels - before.pixels, 2 * 48 * 48 + 2 * 64 * 64);
  EXPECT_TRUE(g.cursorShownAt(100, 100));
  for (int dy = 0; dy < 39; ++dy)
    for (int dx = 0; dx < 39; ++dx)
      ASSERT_EQ(rgb565(g.host.screenPixel(300 + dx, 250 + dy)), g.host.surface().pixel(300 + dx, 250 + dy));
  EXPECT_EQ(g.rectsOver(20), 0);
}

TEST(StillScreen, AChangeUnderTheRestingCursorDrawsItAgainOverTheChange) {
  StillGame g(300, 250);
  g.host.surface().fillRect({290, 240, 320, 270}, rgb565(255, 0, 0));
  g.form.DXTimer1Timer();
  EXPECT_TRUE(g.cursorShownAt(300, 250));
  EXPECT_EQ(g.rectsOver(20), 0);
}

TEST(StillScreen, TheCursorStaysShownWhereADialogLeavesIt) {
  StillGame g(300, 250);
  MessageBoxContent content;
  content.text = "Czy na pewno chcesz przerwać grę?";
  MessageBox box(g.host.text(), content);
  box.centreOn(g.host.surface().bounds());
  g.host.showOverlay(box);
  g.form.DXTimer1Timer();
  EXPECT_EQ(g.rectsOver(50), 0);  // a dialog open over the frozen board
  g.host.hideOverlay(box);
  g.form.DXTimer1Timer();
  EXPECT_TRUE(g.cursorShownAt(300, 250));
  EXPECT_EQ(g.rectsOver(20), 0);
}

TEST(StillScreen, SwitchingTheLargeCursorOffTakesItOffTheDisplay) {
  StillGame g(300, 250);
  g.form.options.bigCursor = 0;
  g.form.DXTimer1Timer();
  EXPECT_TRUE(g.backShownAt(300, 250));
  EXPECT_EQ(g.rectsOver(20), 0);
}

// No tick may come while another window has the focus: the cursor goes with the pointer at once.
TEST(StillScreen, TheCursorLeavesWithThePointerAndComesBackWithIt) {
  StillGame g(300, 250);
  ASSERT_TRUE(g.cursorShownAt(300, 250));
  g.host.deliver(g.form, InputEvent::pointerLeave());
  EXPECT_TRUE(g.backShownAt(300, 250)) << "taken off before the next tick";
  EXPECT_EQ(g.rectsOver(20), 0);
  EXPECT_TRUE(g.backShownAt(300, 250));
  g.host.deliver(g.form, InputEvent::mouseMove(200, 200));
  g.form.DXTimer1Timer();
  EXPECT_TRUE(g.cursorShownAt(200, 200));
}

TEST(StillScreen, ANewGameKeepsTheCursorUnderThePointer) {
  StillGame g(300, 250);
  ASSERT_TRUE(g.form.runShortcut(vk::kF2));  // "Czy chcesz przerwać obecną grę?" answered Tak
  for (int i = 0; i < 100; ++i) g.form.DXTimer1Timer();
  EXPECT_EQ(g.form.mouse.mouseX, 300);
  EXPECT_TRUE(g.cursorShownAt(300, 250));
  EXPECT_TRUE(g.backShownAt(0, 0)) << "nothing drawn at the corner the new game's reset points at";
}

TEST(StillScreen, AStartWithThePointerOutsideDrawsNoCursor) {
  HeadlessGame g;
  g.form.start();
  g.form.options.bigCursor = 1;
  for (int i = 0; i < 20; ++i) g.form.DXTimer1Timer();
  EXPECT_FALSE(g.form.mouse.inside);
  for (int dy = 0; dy < 39; ++dy)
    for (int dx = 0; dx < 39; ++dx)
      ASSERT_EQ(rgb565(g.host.screenPixel(dx, dy)), g.host.surface().pixel(dx, dy)) << "at the top-left corner";
}

// Over the menu bar the system's arrow shows, and the cursor is not drawn in the picture under it.
TEST(StillScreen, OverTheMenuBarTheCursorIsNotDrawn) {
  StillGame g(300, 250);
  g.host.deliver(g.form, InputEvent::mouseMove(300, -10));
  ASSERT_TRUE(g.host.pointerOverOverlay());
  g.form.DXTimer1Timer();
  EXPECT_TRUE(g.backShownAt(300, 0));
  EXPECT_TRUE(g.backShownAt(300, 250));
}

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

TEST(BallSheets, TheColoursTheTitleDrewAreLetGoWhileAGameWithoutThemIsPlayed) {
  testing::HeadlessGame g;
  g.form.start();
  for (int i = 0; i < 50; ++i) g.form.DXTimer1Timer();  // the title draws whatever colours it likes
  for (int colour = 0; colour < kColourCount; ++colour)
    drawPattern(g.form.Obrkul, colour, g.host.surface(), 0, 0, 0);  // and now every one is built
  g.form.nowa_gra();
  g.form.DXTimer1Timer();
  const RuleProfile& rules = g.form.active();
  for (int colour = 0; colour < kColourCount; ++colour)
    EXPECT_EQ(g.form.Obrkul[colour].hasDrawable(), rules.colourEnabled[static_cast<std::size_t>(colour)] != 0)
        << colour;
  // One drawn again is built again, the same as before.
  Surface a, b;
  drawPattern(g.form.Obrkul, 8, a, 0, 0, 88);
  EXPECT_TRUE(g.form.Obrkul[8].hasDrawable());
  g.form.Obrkul[8].releaseDrawable();
  drawPattern(g.form.Obrkul, 8, b, 0, 0, 88);
  EXPECT_EQ(std::vector<std::uint16_t>(a.row(0), a.row(0) + 640 * 48), std::vector<std::uint16_t>(b.row(0), b.row(0) + 640 * 48));
}

}  // namespace
}  // namespace tavo
