#include "platform/window_placement.h"

namespace tavo {

namespace {

// The start of a span of `length` centred where the span from `start` of `oldLength` was centred;
// halves are taken down, the same way both ways.
int centredStart(int start, int oldLength, int length) {
  const int twice = 2 * start + oldLength - length;
  return twice >= 0 ? twice / 2 : -((1 - twice) / 2);
}

// How far a span from `low` to `high` moves to lie inside `from` .. `to`; its low end wins where
// it does not fit.
int shiftInto(int low, int high, int from, int to) {
  if (high > to) {
    const int shift = to - high;
    return low + shift < from ? from - low : shift;
  }
  return low < from ? from - low : 0;
}

}  // namespace

Rect resizedKeepingCentre(Rect window, int width, int height, Rect usable, FrameBorders borders) {
  const int left = centredStart(window.left, window.width(), width);
  const int top = centredStart(window.top, window.height(), height);
  Rect placed{left, top, left + width, top + height};
  if (usable.empty()) return placed;
  const int dx = shiftInto(placed.left - borders.left, placed.right + borders.right, usable.left, usable.right);
  const int dy = shiftInto(placed.top - borders.top, placed.bottom + borders.bottom, usable.top, usable.bottom);
  return placed.moved(dx, dy);
}

}  // namespace tavo
