#pragma once
// The shortest free path from a ball to the square it is sent to.
#include "rules/ball_move.h"
#include "rules/board.h"
#include "rules/options.h"

namespace tavo {

// Breadth-first marks from the target over the empty squares (pathMarks: 0 free, 1 occupied,
// distance + 2); stepsLeft 0 and the target set back to the ball's square when there is no path.
// The marks and stepsLeft are those of a layer-by-layer row scan that stops in the scan in which
// it meets the ball's square.
void findPath(BallMove& move, BoardPlanes& planes, const RuleProfile& rules);
// One square towards the target, preferring right, down, left, up. False when the ball is on the
// target already or no neighbour lies one step closer (the marks do not describe a path).
bool stepAlongPath(BallMove& move, const BoardPlanes& planes, const RuleProfile& rules);

}  // namespace tavo
