/*
 * Tells moves from other steps by comparing two whole game states, and restores the saved one.
 */
#include "rules/undo.h"

namespace tavo {

namespace {

bool sameBonusesHeld(const BonusState& a, const BonusState& b) {
  return a.removeBallCount == b.removeBallCount && a.rerollCount == b.rerollCount && a.jokerCount == b.jokerCount &&
         a.clearColour == b.clearColour && a.skipSpawnCount == b.skipSpawnCount && a.swapCount == b.swapCount &&
         a.shortLineTicks == b.shortLineTicks && a.triplePointsTicks == b.triplePointsTicks;
}

}  // namespace

bool isMove(const GameState& before, const GameState& after) {
  return before.board.planes.cells != after.board.planes.cells || before.board.nextBalls != after.board.nextBalls ||
         before.scoring.score != after.scoring.score || before.scoring.streak != after.scoring.streak ||
         !sameBonusesHeld(before.bonus, after.bonus);
}

void UndoStep::takeBack(GameState& game) {
  if (!before_) return;
  // The assignment below replaces the whole state, so the marks are set aside first and put back
  // afterwards.
  const BoardPlanes::Plane pathMarks = game.board.planes.pathMarks;
  game = *before_;
  game.board.planes.pathMarks = pathMarks;
  // Empties the slot: a second undo returns at once until stepped() records another move.
  before_.reset();
}

}  // namespace tavo
