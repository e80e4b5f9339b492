/*
 * Turns the input gathered since the last tick into one TurnInput; a chosen square goes before a
 * chosen bar row, and both before the pointer.
 */
#include "shell/pending_input.h"

#include "view/bonus_bar.h"

namespace tavo {

TurnInput turnInputOf(const PendingInput& pending, const MouseState& mouse, const BoardView& view, PlayArea area) {
  TurnInput input;
  input.rightClick = pending.rightDown != 0;
  if (!pending.leftDown) return input;
  if (pending.square) {
    input.boardClick = pending.square;
  } else if (pending.barRow >= 0) {
    input.barRow = pending.barRow;
  } else {
    // Off the board boardClick stays empty, so no square is worked out from a position outside it.
    if (pointerIn(mouse, boardRect(view, area)))
      input.boardClick = Square{squareColumn(view, mouse.mouseX), squareRow(view, mouse.mouseY)};
    input.barRow = bonusBarRowAt(mouse);
  }
  return input;
}

}  // namespace tavo
