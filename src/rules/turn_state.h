#pragma once
// What a left click on the board means, the selection, and the end-of-game flag.
#include <cstdint>

#include "platform/enum_number.h"

namespace tavo {

// What a left click on the board does: pick or send a ball, or use a bonus that waits for its
// square. A kept game holds the mode's byte.
enum class InteractionMode : std::uint8_t {
  Normal = 0,
  RemoveBall = 1,
  PlaceJoker = 2,
  SwapFirst = 3,
  SwapSecond = 4,
};
constexpr InteractionMode kLastInteractionMode = InteractionMode::SwapSecond;

struct TurnState {
  InteractionMode interactionMode = InteractionMode::Normal;
  std::uint8_t ballSelected = 0;
  std::uint8_t selectedX = 0;
  std::uint8_t selectedY = 0;
  std::uint8_t gameOver = 0;
};

}  // namespace tavo
