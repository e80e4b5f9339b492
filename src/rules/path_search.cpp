// The shortest free path from a ball to its target, and the steps along it.
#include "rules/path_search.h"

#include <algorithm>

#include "rules/play_area.h"

namespace tavo {

namespace {

struct Step {
  int dx, dy;
};
// Neighbour order of the search and of the walk: right, down, left, up.
constexpr Step kNeighbours[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

}  // namespace

// The marks are those of a pass-by-pass scan of the rows in which only the squares of the current
// wave spread; a frontier list gives the same layers without rescanning the board. The scan meets
// the ball's square in the pass that labels it when its left or upper neighbour is of the spreading
// layer (that neighbour comes first in the scan), otherwise one pass later.
void findPath(BallMove& move, BoardPlanes& planes, const RuleProfile& rules) {
  const PlayArea area = playArea(rules);
  const int lastX = area.lastX(), lastY = area.lastY();
  auto& marks = planes.pathMarks;
  for (int y = 0; y <= lastY; ++y)
    for (int x = 0; x <= lastX; ++x) {
      const int s = squareIndex(x, y);
      marks[s] = planes.cells[s] == cell::kEmpty ? 0 : 1;
    }
  if (move.targetX > lastX) move.targetX = static_cast<std::uint8_t>(lastX);
  if (move.targetY > lastY) move.targetY = static_cast<std::uint8_t>(lastY);

  const bool ballOnBoard = move.curX <= lastX && move.curY <= lastY;
  const int ball = ballOnBoard ? squareIndex(move.curX, move.curY) : -1;

  std::uint8_t frontier[kSquares], next[kSquares];
  int frontierSize = 1;
  frontier[0] = static_cast<std::uint8_t>(squareIndex(move.targetX, move.targetY));
  marks[frontier[0]] = 2;

  int wave = 2;
  bool found = false, changed = false;
  do {
    const bool ballMarkedBefore = ball >= 0 && marks[ball] >= 2;
    changed = false;
    int nextSize = 0;
    for (int i = 0; i < frontierSize; ++i) {
      const int x = frontier[i] % kBoardSide, y = frontier[i] / kBoardSide;
      for (const Step& d : kNeighbours) {
        const int nx = x + d.dx, ny = y + d.dy;
        if (nx < 0 || ny < 0 || nx > lastX || ny > lastY) continue;
        const int n = squareIndex(nx, ny);
        if (marks[n] != 0) continue;
        marks[n] = static_cast<std::uint8_t>(wave + 1);
        next[nextSize++] = static_cast<std::uint8_t>(n);
        changed = true;
      }
    }
    if (ballMarkedBefore) {
      found = true;
    } else if (ball >= 0 && marks[ball] >= 2) {
      const bool leftSpreads = move.curX > 0 && marks[ball - 1] == wave;
      const bool upSpreads = move.curY > 0 && marks[ball - kBoardSide] == wave;
      found = leftSpreads || upSpreads;
    }
    std::copy(next, next + nextSize, frontier);
    frontierSize = nextSize;
    ++wave;
  } while (!found && changed);

  if (!found) {
    move.targetX = move.curX;
    move.targetY = move.curY;
    move.stepsLeft = 0;
  } else {
    move.stepsLeft = static_cast<std::uint8_t>(wave - 1);
  }
}

bool stepAlongPath(BallMove& move, const BoardPlanes& planes, const RuleProfile& rules) {
  if (move.curX == move.targetX && move.curY == move.targetY) return false;
  const PlayArea area = playArea(rules);
  const int lastX = area.lastX(), lastY = area.lastY();
  const int steps = move.stepsLeft;
  for (const Step& d : kNeighbours) {
    const int nx = move.curX + d.dx, ny = move.curY + d.dy;
    if (nx < 0 || ny < 0 || nx > lastX || ny > lastY) continue;
    const int mark = planes.pathMarks[squareIndex(nx, ny)];
    if (mark < 2 || (mark != steps && mark != steps - 1)) continue;
    move.prevX = move.curX;
    move.prevY = move.curY;
    move.curX = static_cast<std::uint8_t>(nx);
    move.curY = static_cast<std::uint8_t>(ny);
    --move.stepsLeft;
    return true;
  }
  return false;
}

}  // namespace tavo
