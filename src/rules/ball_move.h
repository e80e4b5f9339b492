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
void findPath(BallMove& move, BoardPlanes& planes, const RuleProfile& rules);
// One square towards the target, preferring right, down, left, up.
void stepAlongPath(BallMove& move, const BoardPlanes& planes, const RuleProfile& rules);

}  // namespace tavo
