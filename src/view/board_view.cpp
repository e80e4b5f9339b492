// Drawing the board square by square, and the full repaint of the screen.
#include "shell/main_window.h"
#include "view/sprite_sheets.h"

namespace tavo {

void TForm1::DXDrawInitializeSurface() {
  buildSpriteDrawables(Obr, Obrkul);
  canvas.brushStyle = BrushStyle::Clear;
}

void TForm1::pokaz_plansze(int x, int y) {
  const RuleProfile& rules = active();
  if (x < 0 || y < 0) {
    for (int row = 0; row <= rules.lastRow; ++row)
      for (int column = 0; column <= rules.lastColumn; ++column) pokaz_plansze(column, row);
    return;
  }
  if (x > rules.lastColumn || y > rules.lastRow) return;
  const BoardPlanes& p = board.planes;
  const int s = squareIndex(x, y);
  const int left = view.boardLeft + kSquarePixels * x;
  const int top = view.boardTop + kSquarePixels * y;
  const bool h = view.hoverHighlight != 0;
  const bool underPointer =
      h && pointerInRect(mouse, left, top, left + kSquarePixels - 1, top + kSquarePixels - 1);
  const std::uint8_t code = p.cells[s];
  int tile = underPointer ? 1 : 0;
  if (code != cell::kEmpty && h && turn.ballSelected && x == turn.selectedX && y == turn.selectedY) tile += 2;
  drawPattern(Obr, obr::kKratki, left, top, tile);
  if (code == cell::kEmpty) return;

  const int f = p.animFrames[s];
  const int k = p.animKind[s];
  const int px = left + kPieceInset, py = top + kPieceInset;
  if (code <= cell::kJoker) {
    const int pattern = options.noFaces ? 72 : (f > 0 ? 22 * k + 22 - f : 88);
    drawPattern(Obrkul, code - 1, px, py, pattern);
  } else {
    drawPattern(Obr, obr::kBomby, px, py, f > 0 ? 22 * k + 22 - f : 22);
  }
}

void TForm1::odswiezekran() {
  if (gameMode != game_mode::kPlaying) {
    host.surface().fill(0);
    flip();
    return;
  }
  drawPattern(Obr, obr::kTlo, 0, 0, 0);
  pokaz_plansze(-1, -1);
  panel.displayedScore = scoring.score - 1;
  panel.displayedBar = -1;
  view.hoverHighlightShown = options.highlightSquare ? 0 : 1;
  board.nextBallsChanged = 1;
  view.hoverHighlight = options.highlightSquare;
  bonus.removeBallRedraw = bonus.rerollRedraw = bonus.jokerRedraw = bonus.clearColourRedraw = 1;
  bonus.skipSpawnRedraw = bonus.swapRedraw = bonus.shortLineRedraw = bonus.triplePointsRedraw = 1;
}

}  // namespace tavo
