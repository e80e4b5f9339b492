#pragma once
// Where the pointer is, as the mouse handlers record it.
#include <cstdint>

#include "platform/surface.h"

namespace tavo {

struct MouseState {
  std::int32_t mouseX = 0, mouseY = 0;
  std::int32_t prevMouseX = 0, prevMouseY = 0;
  bool inside = false;  // over the window: it moved there and has not left since
};

// Inclusive rectangle tests on the current and the previous pointer position.
inline bool pointerInRect(const MouseState& m, int left, int top, int right, int bottom) {
  return left <= m.mouseX && m.mouseX <= right && top <= m.mouseY && m.mouseY <= bottom;
}
inline bool prevPointerInRect(const MouseState& m, int left, int top, int right, int bottom) {
  return left <= m.prevMouseX && m.prevMouseX <= right && top <= m.prevMouseY && m.prevMouseY <= bottom;
}
// The same tests on the pixels of a rectangle (right and bottom excluded).
inline bool pointerIn(const MouseState& m, Rect r) { return pointerInRect(m, r.left, r.top, r.right - 1, r.bottom - 1); }
inline bool prevPointerIn(const MouseState& m, Rect r) {
  return prevPointerInRect(m, r.left, r.top, r.right - 1, r.bottom - 1);
}

}  // namespace tavo
