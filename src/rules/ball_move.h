#pragma once
// A ball's walk to a clicked empty square along a shortest free path.
#include <cstdint>

namespace tavo {

struct BallMove {
  std::uint8_t prevX = 0, prevY = 0;
  std::uint8_t curX = 0, curY = 0;
  std::uint8_t targetX = 0, targetY = 0;
  std::uint8_t stepsLeft = 0;
};

struct GameRules;
// The ball on (curX, curY) walks to (targetX, targetY) along a shortest free path, frame by
// frame; it stops where it is when there is none. True when it reached the target.
bool moveBall(GameRules& g);

// Travel step in pixels/2 per frame for the ballSpeed option (4 slow .. 1 square by square);
// ballSpeed 0 draws no travel at all.
constexpr int travelStep(int ballSpeed) {
  return ballSpeed == 4 ? 1 : ballSpeed == 3 ? 2 : ballSpeed == 2 ? 4 : 21;
}

}  // namespace tavo
