#pragma once
// A ball's walk to a clicked empty square along a shortest free path.
#include <cstdint>

#include "rules/board.h"
#include "rules/options.h"

namespace tavo {

struct BallMove {
  std::uint8_t prevX = 0, prevY = 0;
  std::uint8_t curX = 0, curY = 0;
  std::uint8_t targetX = 0, targetY = 0;
  std::uint8_t stepsLeft = 0;
};

// Breadth-first marks from the target over the empty squares (pathMarks: 0 free, 1 occupied,
// distance + 2); stepsLeft 0 and the target set back to the ball's square when there is no path.
// The marks and stepsLeft are those of a layer-by-layer row scan that stops in the scan in which
// it meets the ball's square.
void findPath(BallMove& move, BoardPlanes& planes, const RuleProfile& rules);
// One square towards the target, preferring right, down, left, up. False when the ball is on the
// target already or no neighbour lies one step closer (the marks do not describe a path).
bool stepAlongPath(BallMove& move, const BoardPlanes& planes, const RuleProfile& rules);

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
