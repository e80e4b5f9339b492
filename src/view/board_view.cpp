/*
 * Places the board and paints its squares from the cells, the animation planes, the selection and
 * the pointer. placeBoard has to run before any painting, since every square's rectangle starts
 * from the corner it sets. A full repaint draws the background and the squares at once, but only
 * marks the panel, the bonus bar and the highlight as out of date for their own updates to draw.
 */
#include "view/board_view.h"

#include "view/screen.h"
#include "view/sprite_sheets.h"

namespace tavo {

void placeBoard(BoardView& view, const RuleProfile& rules) {
  const PlayArea area = playArea(rules);
  // Each further column moves the left edge by 22, half a square, so the middle stays put: lastX()
  // of 8 gives 334 - 176 = 158.
  view.boardLeft = 334 - 22 * area.lastX();
  view.boardTop = 217 - 22 * area.lastY();
}

// The two flags are set to opposite values on purpose: hoverUpdate sees the difference and
// repaints even if the pointer has not moved.
void resetHighlight(BoardView& view, const GameOptions& options) {
  view.hoverHighlight = options.highlightSquare ? 1 : 0;
  view.hoverHighlightShown = options.highlightSquare ? 0 : 1;
}

namespace {
// The keyboard's square with highlighting off: a thin frame of the highlight's tint.
constexpr std::uint16_t kKeyboardFrame = rgb565(255, 120, 200);

void frameSquare(Surface& surface, Rect r) {
  surface.fillRect({r.left, r.top, r.right, r.top + 1}, kKeyboardFrame);
  surface.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, kKeyboardFrame);
  surface.fillRect({r.left, r.top, r.left + 1, r.bottom}, kKeyboardFrame);
  surface.fillRect({r.right - 1, r.top, r.right, r.bottom}, kKeyboardFrame);
}
}  // namespace

void paintSquare(Screen& screen, int x, int y) {
  const PlayArea area = screen.area();
  // The calls made here pass no negative index, so the recursion ends after one level.
  if (x < 0 || y < 0) {
    for (int row = 0; row < area.rows; ++row)
      for (int column = 0; column < area.columns; ++column) paintSquare(screen, column, row);
    return;
  }
  if (!area.contains(x, y)) return;
  const BoardPlanes& p = screen.game.board.planes;
  const TurnState& turn = screen.game.turn;
  const int s = squareIndex(x, y);
  const Rect r = squareRect(screen.view, x, y);
  const bool h = screen.view.hoverHighlight != 0;
  const std::uint8_t code = p.cells[s];
  // The tile is a sum: 1 for the pointer and 2 for the selected ball, so 3 when both fall on one
  // square.
  int tile = h && pointerIn(screen.mouse, r) ? 1 : 0;
  if (code != cell::kEmpty && h && turn.ballSelected && x == turn.selectedX && y == turn.selectedY) tile += 2;
  drawPattern(screen.Obr, obr::kKratki, screen.surface, r.left, r.top, tile);
  // The frame is one pixel wide and the piece starts two pixels in, so the piece drawn next does
  // not start over it.
  if (!h && screen.view.keyboardCursor && pointerIn(screen.mouse, r)) frameSquare(screen.surface, r);
  if (code == cell::kEmpty) return;

  const int f = p.animFrames[s];
  const int k = p.animKind[s];
  const int px = r.left + kPieceInset, py = r.top + kPieceInset;
  if (code <= cell::kJoker) {
    // The count runs down while the pictures run up: f = 22 gives 22 * k, the first of the kind's
    // row, and f = 1 the last, 22 * k + 21. Counts up to 44 reach into the row before.
    const int pattern = screen.options.noFaces ? kFacelessPattern : (f > 0 ? 22 * k + 22 - f : kRestingPattern);
    drawPattern(screen.Obrkul, code - 1, screen.surface, px, py, pattern);
    drawColourSymbol(screen.Obr, screen.surface, screen.options, code, pattern, px, py);
  } else {
    drawPattern(screen.Obr, obr::kBomby, screen.surface, px, py, f > 0 ? 22 * k + 22 - f : kBombRestingPattern);
  }
}

void repaintPlayingScreen(Screen& screen) {
  drawPattern(screen.Obr, obr::kTlo, screen.surface, 0, 0, 0);
  paintSquare(screen, -1, -1);
  // A value that differs from the score makes the panel see it as changed.
  screen.panel.displayedScore = screen.game.scoring.score - 1;
  screen.panel.displayedBar = -1;
  screen.game.board.nextBallsChanged = 1;
  resetHighlight(screen.view, screen.options);
  screen.bar.redraw.fill(1);
}

}  // namespace tavo
