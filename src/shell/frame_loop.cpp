// The frame loop and the mouse handlers.
#include "shell/main_window.h"
#include "view/sprite_sheets.h"

namespace tavo {

bool TForm1::pointerInBoard() const { return pointerIn(mouse, boardRect(view, playArea(active()))); }

bool TForm1::prevPointerInBoard() const { return prevPointerIn(mouse, boardRect(view, playArea(active()))); }

void TForm1::DXTimer1Timer() {
  // What the writes of the files found; a game that could not be kept is told on screen.
  deliverFileWrites();
  tellKeepingFailure();
  if (gameMode == GameMode::Title) {
    winieta();
  } else if (gameMode == GameMode::Playing) {
    stepPadStick();
    gra();
    if (game.turn.gameOver) zakonczenie_gry();
  }
  updateBonusTooltip();

  // The large cursor: drawn for the flip and taken off again after it. While the pointer rests
  // and nothing changed under it, the display still shows it from the last tick, so nothing is
  // drawn, taken off or presented for it.
  Surface& surface = host.surface();
  const bool cursorShown = largeCursorShown();
  const int cx = mouse.mouseX, cy = mouse.mouseY;
  const Rect block{cx, cy, cx + kCursorSize, cy + kCursorSize};
  const bool cursorResting = cursorShown && surface.keepsPresented(block);
  const bool drawCursor = cursorShown && !cursorResting;
  if (!cursorResting) surface.releaseKept();
  if (drawCursor) {
    Obr[obr::kMysz].copyFrom(surface, block, 0, kCursorSaveTop);
    canvas.release();
    drawPattern(Obr, obr::kMysz, cx, cy, kCursorPattern);
  }
  flip();
  pending.clear();
  if (drawCursor) {
    Obr[obr::kMysz].copyTo(surface, {0, kCursorSaveTop, kCursorSize, kCursorSaveTop + kCursorSize}, cx, cy);
    canvas.release();
    surface.keepPresented(block);
  }
}

void TForm1::DXDrawMouseMove(int x, int y) {
  mouse.prevMouseX = mouse.mouseX;
  mouse.prevMouseY = mouse.mouseY;
  mouse.mouseX = x;
  mouse.mouseY = y;
  if (gameMode != GameMode::Playing) return;
  if (prevPointerInBoard()) pokaz_plansze(squareColumn(view, mouse.prevMouseX), squareRow(view, mouse.prevMouseY));
  if (pointerInBoard()) pokaz_plansze(squareColumn(view, mouse.mouseX), squareRow(view, mouse.mouseY));
}

// A press is a click for the next tick, even when the button is up again before it comes.
void TForm1::DXDrawMouseDown(MouseButton pressed) {
  if (pressed == MouseButton::Left) pending.clickAtPointer();
  if (pressed == MouseButton::Right) pending.cancel();
}

// The large cursor shows where the pointer is over the picture; over the menu bar, a menu or a
// dialog the system's arrow stands for it.
bool TForm1::largeCursorShown() const {
  return options.bigCursor && mouse.inside && !host.pointerOverOverlay() && Obr.count() > obr::kMysz &&
         Obr[obr::kMysz].hasDrawable();
}

// The pointer has left the window: the cursor the display still shows from the last tick goes at
// once, as no tick may come while another window has the focus.
void TForm1::onPointerLeave() {
  mouse.inside = false;
  host.surface().releaseKept();
  flip();
}

void TForm1::odswiezkursor() { host.setSystemPointerVisible(!options.bigCursor); }

}  // namespace tavo
