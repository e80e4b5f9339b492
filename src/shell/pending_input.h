#pragma once
// The one path of the player's input into the game: the mouse, the keyboard and a game controller
// each leave what they ask for here, and the next frame tick takes it whole. A press seen since
// the last tick is a click even when the button is already up again; a button held gives no
// further clicks.
#include <cstdint>
#include <optional>

#include "platform/mouse_state.h"
#include "rules/turn.h"
#include "view/board_view.h"

namespace tavo {

struct PendingInput {
  std::uint8_t leftDown = 0;   // a left click is pending
  std::uint8_t rightDown = 0;  // a cancel is pending: a right press, Escape or Backspace, the pad's B
  // Where the pending left click acts: the square or the bonus bar's row the keyboard or the pad
  // chose, or else (a mouse press) wherever the pointer is at the tick.
  std::optional<Square> square;
  int barRow = -1;

  // A left press of the mouse.
  void clickAtPointer() {
    leftDown = 1;
    square.reset();
    barRow = -1;
  }
  void clickSquare(Square s) {
    clickAtPointer();
    square = s;
  }
  void clickBarRow(int row) {
    clickAtPointer();
    barRow = row;
  }
  void cancel() { rightDown = 1; }
  void clear() { *this = {}; }
};

// The clicks of the tick on the board and the bonus bar; a click at the pointer lands where the
// pointer is now.
TurnInput turnInputOf(const PendingInput& pending, const MouseState& mouse, const BoardView& view, PlayArea area);

}  // namespace tavo
