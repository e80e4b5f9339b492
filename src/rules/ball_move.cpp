// The ball's walk along its path, with its travel frames.
#include "rules/ball_move.h"

#include "rules/animation_kind.h"
#include "rules/game_rules.h"
#include "rules/path_search.h"

namespace tavo {

namespace {

// The frames of the ball rolling from its previous square to its current one: `step` half
// pixels a frame, the face turning with it; the animations of the other squares go on.
void travelOneSquare(GameRules& g, std::uint8_t code, int step) {
  const BallMove& m = g.game.ballMove;
  const int dx = m.curX - m.prevX, dy = m.curY - m.prevY;
  const int phaseDirection = (dx > 0 || dy < 0) ? 1 : -1;
  TravelFrame f{code, m.prevX, m.prevY, m.curX, m.curY, 0, 0, 0};
  for (int frame = 0; frame <= 21;) {
    g.show.stepAnimations(false);
    g.show.travelFrame(f);
    f.phase += phaseDirection * step;
    if (f.phase < 0) f.phase += 22;
    if (f.phase > 21) f.phase -= 22;
    f.offsetX += 2 * dx * step;
    f.offsetY += 2 * dy * step;
    g.show.pause(framePause(g.options, Pace::Travel));
    frame += step;
    if (frame > 21) g.show.travelArrived(m.prevX, m.prevY);
    g.show.flip();
  }
}

}  // namespace

bool moveBall(GameRules& g) {
  const RuleProfile& rules = g.active();
  BallMove& m = g.game.ballMove;
  BoardPlanes& p = g.game.board.planes;
  const PlayArea area = g.area();
  // Only a piece on the board walks, and only onto an empty square (a piece there would be lost).
  if (!area.contains(m.curX, m.curY)) return false;
  const int start = squareIndex(m.curX, m.curY);
  const std::uint8_t code = p.cells[start];
  if (!cell::isPiece(code)) return false;

  g.show.suspendHighlight();
  p.cells[start] = cell::kEmpty;
  findPath(m, p, rules);
  if (p.cells[squareIndex(m.targetX, m.targetY)] != cell::kEmpty) {
    m.targetX = m.curX;
    m.targetY = m.curY;
    m.stepsLeft = 0;
  }

  bool arrived = false;
  if (m.stepsLeft != 0) {
    const int step = travelStep(g.options.ballSpeed);
    stopAnimation(p, start);
    while (m.curX != m.targetX || m.curY != m.targetY) {
      if (!stepAlongPath(m, p, rules)) break;
      if (g.options.ballSpeed == 0) continue;
      travelOneSquare(g, code, step);
    }
    arrived = m.curX == m.targetX && m.curY == m.targetY;
  }

  g.show.restoreHighlight();
  const int end = squareIndex(m.curX, m.curY);
  p.cells[end] = code;
  clearAnimation(p, end);
  return arrived;
}

}  // namespace tavo
