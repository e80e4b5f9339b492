// Playing from the keyboard: the arrows move the pointer over the board square by square, Space
// or Enter clicks where it is, Escape or Backspace is a right click, and the digits 1 .. 8 click
// the rows of the bonus bar. Each click is pending until the next tick, as the mouse's are.
#include <algorithm>

#include "shell/main_window.h"
#include "view/bonus_bar.h"

namespace tavo {

namespace {

// The digit keys of the bar's rows, on the main keys and on the keypad.
int barRowOfDigit(int key) {
  if (key >= '1' && key <= '8') return key - '1';
  if (key >= vk::kNumpad0 + 1 && key <= vk::kNumpad0 + 8) return key - vk::kNumpad0 - 1;
  return -1;
}

}  // namespace

void TForm1::moveKeyboardPointer(int x, int y) {
  view.keyboardCursor = true;
  mouse.inside = true;  // the cursor shows where the keys put it, wherever the mouse is
  DXDrawMouseMove(x, y);
}

Square TForm1::keyboardSquare() const {
  if (pointerInBoard()) return {squareColumn(view, mouse.mouseX), squareRow(view, mouse.mouseY)};
  const PlayArea area = playArea(active());
  return {area.columns / 2, area.rows / 2};
}

void TForm1::pointAtBarRow(int row) {
  const Rect r = bonusBarRowRect(row);
  moveKeyboardPointer((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void TForm1::moveKeyboardCursor(int dx, int dy) {
  const PlayArea area = playArea(active());
  Square s = keyboardSquare();
  if (pointerInBoard()) {
    s.x = std::clamp(s.x + dx, 0, area.lastX());
    s.y = std::clamp(s.y + dy, 0, area.lastY());
  }
  const Rect r = squareRect(view, s.x, s.y);
  moveKeyboardPointer(r.left + kSquarePixels / 2, r.top + kSquarePixels / 2);
}

bool TForm1::keyboardPlay(int key) {
  if (gameMode != GameMode::Playing) return false;
  switch (key) {
    case vk::kLeft: moveKeyboardCursor(-1, 0); return true;
    case vk::kRight: moveKeyboardCursor(1, 0); return true;
    case vk::kUp: moveKeyboardCursor(0, -1); return true;
    case vk::kDown: moveKeyboardCursor(0, 1); return true;
    case vk::kSpace:
    case vk::kEnter:
      if (!pointerInBoard()) moveKeyboardCursor(0, 0);
      pending.clickSquare(keyboardSquare());
      return true;
    case vk::kEscape:
    case vk::kBackspace:
      pending.cancel();
      return true;
    default:
      break;
  }
  if (const int row = barRowOfDigit(key); row >= 0) {
    pointAtBarRow(row);
    pending.clickBarRow(row);
    return true;
  }
  return false;
}

}  // namespace tavo
