/*
 * Starts a headless game with synthetic sprites, sets the state of a square by hand, has it
 * painted and reads back from the surface which sheet and pattern landed there. With those sprites
 * a single pixel tells what was drawn, so a tile is sampled in the square's margin and a piece
 * inside its picture. State has to be written before the paint call, because the surface keeps its
 * old pixels until something paints over them. The tests go from single squares to the whole
 * board, the full repaint and pointer moves, each on a fresh game.
 */
#include <gtest/gtest.h>

#include "rules/animation_kind.h"

#include "synthetic_sprites.h"
#include "test_support.h"
#include "view/bonus_bar.h"

namespace tavo {
namespace {

using testing::DrawnPattern;
using testing::HeadlessGame;
using testing::patternAt;

struct PlayingGame : HeadlessGame {
  // The board is emptied after the new game starts, not before, so pieces and animations that the
  // start put there are gone and a test sees only what it places itself.
  PlayingGame() {
    testing::installSyntheticSprites(form);
    form.nowa_gra();
    form.game.board.planes.cells.fill(0);
    form.game.board.planes.clearAnimationPlanes();
  }
  int left(int x) const { return form.view.boardLeft + 44 * x; }
  int top(int y) const { return form.view.boardTop + 44 * y; }
  // One pixel in from the corner is still in the 2-pixel margin that the piece's picture leaves
  // free, so the tile can be read even on an occupied square. Square (3, 4) is sampled 133 pixels
  // right of and 177 below the board's corner.
  DrawnPattern tileAt(int x, int y) { return patternAt(host.surface(), left(x) + 1, top(y) + 1); }
  DrawnPattern pieceAt(int x, int y) { return patternAt(host.surface(), left(x) + 20, top(y) + 20); }
};

TEST(BoardView, TileShowsPointerSelectionAndHighlighting) {
  struct Case {
    bool occupied, pointerOver, selected, highlight;
    int tile;
  };
  // On an occupied square the pattern is 1 for the pointer plus 2 for the selection, so both
  // together give 3. An empty square ignores the selection, and with highlighting off the plain
  // tile 0 is expected whatever else is set.
  const Case cases[] = {
      {false, false, false, true, 0}, {false, true, false, true, 1}, {false, true, true, true, 1},
      {true, false, false, true, 0},  {true, true, false, true, 1},  {true, false, true, true, 2},
      {true, true, true, true, 3},    {true, true, true, false, 0},  {false, true, false, false, 0},
  };
  for (const Case& c : cases) {
    PlayingGame g;
    const int s = squareIndex(3, 4);
    g.form.game.board.planes.cells[s] = c.occupied ? 2 : 0;
    g.form.game.turn.ballSelected = c.selected;
    g.form.game.turn.selectedX = 3;
    g.form.game.turn.selectedY = 4;
    g.form.view.hoverHighlight = c.highlight;
    g.form.mouse.mouseX = c.pointerOver ? g.left(3) + 43 : g.left(3) + 44;  // last pixel column, or one beyond
    g.form.mouse.mouseY = g.top(4) + 10;
    g.form.pokaz_plansze(3, 4);
    EXPECT_EQ(g.tileAt(3, 4), (DrawnPattern{false, obr::kKratki, c.tile}))
        << c.occupied << c.pointerOver << c.selected << c.highlight;
  }
}

TEST(BoardView, PieceShowsTheFrameOfItsAnimation) {
  struct Case {
    std::uint8_t code, frames;
    AnimationKind kind;
    std::uint8_t noFaces;
    DrawnPattern expected;
  };
  // Appear draws pattern 44 - frames: 44 gives 0, 1 gives 43, and a bomb with 10 gives 34. With no
  // frames left in Blink or Grow, a ball or joker rests on 88 and a bomb on 22. The noFaces option
  // pins balls and the joker to 72 but leaves bombs as they are. A ball's sheet is its code less
  // one.
  const Case cases[] = {
      {3, 44, AnimationKind::Appear, 0, {true, 2, 0}},     {3, 1, AnimationKind::Appear, 0, {true, 2, 43}},  {3, 0, AnimationKind::Blink, 0, {true, 2, 88}},
      {3, 22, AnimationKind::Blink, 0, {true, 2, 154}},   {3, 30, AnimationKind::Excited, 0, {true, 2, 212}}, {3, 44, AnimationKind::Appear, 1, {true, 2, 72}},
      {11, 0, AnimationKind::Grow, 0, {true, 10, 88}},   {11, 5, AnimationKind::Spin, 1, {true, 10, 72}}, {12, 22, AnimationKind::Grow, 0, {false, obr::kBomby, 0}},
      {12, 0, AnimationKind::Grow, 1, {false, obr::kBomby, 22}}, {12, 10, AnimationKind::Appear, 1, {false, obr::kBomby, 34}},
  };
  for (const Case& c : cases) {
    PlayingGame g;
    const int s = squareIndex(1, 1);
    g.form.game.board.planes.cells[s] = c.code;
    g.form.game.board.planes.animFrames[s] = c.frames;
    g.form.game.board.planes.animKind[s] = kindByte(c.kind);
    g.form.options.noFaces = c.noFaces;
    g.form.pokaz_plansze(1, 1);
    EXPECT_EQ(g.pieceAt(1, 1), c.expected) << int(c.code) << " f" << int(c.frames) << " k" << int(kindByte(c.kind));
    EXPECT_EQ(g.tileAt(1, 1).item, obr::kKratki);  // the tile stays around the 40-pixel picture
  }
}

TEST(BoardView, ANegativeCoordinatePaintsTheWholeBoard) {
  PlayingGame g;
  // Wiped first, so that tiles painted earlier cannot pass for the work of this call. One negative
  // coordinate is enough, even though the 3 beside it is a valid column.
  g.host.surface().fill(0);
  g.form.pokaz_plansze(3, -1);
  EXPECT_EQ(g.tileAt(0, 0).item, obr::kKratki);
  EXPECT_EQ(g.tileAt(8, 8).item, obr::kKratki);
  EXPECT_EQ(g.host.surface().pixel(g.left(9) + 1, g.top(0) + 1), 0);  // outside a 9 x 9 board
}

TEST(BoardView, FullRepaintDrawsBackgroundAndBoardOrBlacksOutTheTitle) {
  PlayingGame g;
  g.form.game.board.planes.cells[squareIndex(0, 0)] = 4;
  g.form.odswiezekran();
  EXPECT_EQ(patternAt(g.host.surface(), 5, 5), (DrawnPattern{false, obr::kTlo, 0}));
  EXPECT_EQ(g.pieceAt(0, 0), (DrawnPattern{true, 3, 88}));
  // Besides painting, the full repaint resets the markers for the next balls, the bonus row and
  // the panel's bar, so that these are drawn anew over the fresh background.
  EXPECT_EQ(g.form.game.board.nextBallsChanged, 1);
  EXPECT_EQ(g.form.bar.redraw[bar_row::kTriplePoints], 1);
  EXPECT_EQ(g.form.panel.displayedBar, -1);

  g.form.gameMode = GameMode::Title;
  // Counted just before the call, because blacking out the title must present its picture itself,
  // with exactly one flip.
  const int flips = g.host.flipCount();
  g.form.odswiezekran();
  EXPECT_EQ(g.host.surface().pixel(5, 5), 0);
  EXPECT_EQ(g.host.flipCount(), flips + 1);
}

TEST(BoardView, MovingThePointerRepaintsTheOldSquareThenTheNew) {
  PlayingGame g;
  g.form.game.board.planes.cells[squareIndex(2, 2)] = 1;
  // No paint call follows the moves, so the mouse handler must do the painting. If it skipped the
  // square just left, pattern 1 would linger there.
  g.form.DXDrawMouseMove(g.left(2) + 5, g.top(2) + 5);
  EXPECT_EQ(g.tileAt(2, 2).pattern, 1);
  g.form.DXDrawMouseMove(g.left(3) + 5, g.top(2) + 5);
  EXPECT_EQ(g.tileAt(2, 2).pattern, 0);
  EXPECT_EQ(g.tileAt(3, 2).pattern, 1);
  EXPECT_EQ(g.pieceAt(2, 2), (DrawnPattern{true, 0, 88}));  // the ball is drawn again on its tile
}

TEST(BoardView, ColourSymbolsSitOnFullSizeBallsOnly) {
  // The expected symbol is the colour code less one: 1 gives 0 and 10 gives 9. An appearing ball
  // with 10 frames left is at pattern 34 and carries its symbol; with 30 left it is at 14 and does
  // not.
  struct Case {
    const char* name;
    std::uint8_t code, frames;
    AnimationKind kind;
    bool symbols;
    int symbol;  // the pattern of Symbole seen, -1 for the ball itself
  } const cases[] = {
      {"a resting red ball", 1, 0, AnimationKind::Grow, true, 0},
      {"a resting dark grey ball", 10, 0, AnimationKind::Grow, true, 9},
      {"a ball whose face forms", 4, 10, AnimationKind::Appear, true, 3},
      {"a ball still growing", 4, 30, AnimationKind::Appear, true, -1},
      {"the joker keeps its look", 11, 0, AnimationKind::Grow, true, -1},
      {"symbols off", 1, 0, AnimationKind::Grow, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayingGame g;
    setColourSymbols(g.form.options, c.symbols);
    const int s = squareIndex(2, 3);
    g.form.game.board.planes.cells[s] = c.code;
    g.form.game.board.planes.animFrames[s] = c.frames;
    g.form.game.board.planes.animKind[s] = kindByte(c.kind);
    g.form.pokaz_plansze(2, 3);
    // The picture starts 2 pixels into the square. A symbol covers the point 30 pixels into it but
    // not the one at 10, so the middle must read as the ball in every case.
    const DrawnPattern corner = patternAt(g.host.surface(), g.left(2) + 2 + 30, g.top(3) + 2 + 30);
    const DrawnPattern middle = patternAt(g.host.surface(), g.left(2) + 2 + 10, g.top(3) + 2 + 10);
    EXPECT_TRUE(middle.ball);
    if (c.symbol < 0) {
      EXPECT_TRUE(corner.ball);
    } else {
      EXPECT_EQ(corner, (DrawnPattern{false, obr::kSymbole, c.symbol}));
    }
  }
}

}  // namespace
}  // namespace tavo
