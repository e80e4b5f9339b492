#pragma once
// The pointer position and the pending clicks, as the mouse handlers record them.
#include <cstdint>

namespace tavo {

// gameMode values.
namespace game_mode {
constexpr std::int32_t kTitle = 0;
constexpr std::int32_t kPlaying = 1;
constexpr std::int32_t kNameEntry = 2;
}  // namespace game_mode

struct MouseState {
  std::int32_t mouseX = 0, mouseY = 0;
  std::int32_t prevMouseX = 0, prevMouseY = 0;
  std::uint8_t leftDown = 0;
  std::uint8_t rightDown = 0;
};

// Inclusive rectangle tests on the current and the previous pointer position.
inline bool pointerInRect(const MouseState& m, int left, int top, int right, int bottom) {
  return left <= m.mouseX && m.mouseX <= right && top <= m.mouseY && m.mouseY <= bottom;
}
inline bool prevPointerInRect(const MouseState& m, int left, int top, int right, int bottom) {
  return left <= m.prevMouseX && m.prevMouseX <= right && top <= m.prevMouseY && m.prevMouseY <= bottom;
}

}  // namespace tavo
