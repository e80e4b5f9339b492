#pragma once
// The bonuses the player holds in the running game.
#include <cstdint>

namespace tavo {

constexpr std::int32_t kMaxBonusCount = 9;
constexpr std::int32_t kMaxBonusTicks = 999;

struct BonusState {
  std::int32_t removeBallCount = 0;
  std::int32_t rerollCount = 0;
  std::int32_t jokerCount = 0;
  std::int32_t clearColour = 0;  // colour code 1..10 of the held remove-colour bonus; 0 none
  std::int32_t skipSpawnCount = 0;
  std::int32_t swapCount = 0;
  std::int32_t shortLineTicks = 0;     // 100 ms ticks left
  std::int32_t triplePointsTicks = 0;  // 100 ms ticks left
  std::int32_t swapFirstX = 0;
  std::int32_t swapFirstY = 0;
};

}  // namespace tavo
