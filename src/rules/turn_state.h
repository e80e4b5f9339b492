#pragma once
// What a left click on the board means, the selection, and the end-of-game flag.
#include <cstdint>

namespace tavo {

// interactionMode values.
namespace mode {
constexpr std::uint8_t kNormal = 0;
constexpr std::uint8_t kRemoveBall = 1;
constexpr std::uint8_t kPlaceJoker = 2;
constexpr std::uint8_t kSwapFirst = 3;
constexpr std::uint8_t kSwapSecond = 4;
}  // namespace mode

struct TurnState {
  std::uint8_t interactionMode = mode::kNormal;
  std::uint8_t ballSelected = 0;
  std::uint8_t selectedX = 0;
  std::uint8_t selectedY = 0;
  std::uint8_t gameOver = 0;
};

}  // namespace tavo
