/*
 * Plays one tick of the game. A click inside the play area goes to normalClick or bonusClick
 * depending on the interaction mode; both work directly on the shared GameRules state and report
 * sounds and repaints through its show object. A walk that succeeds leads into the scoring and the
 * placing of new balls, while a bonus changes the board and hands the mode back to Normal. The
 * full-board check comes last, so it sees what the click and the bonus bar did in the same tick.
 */
#include "rules/turn.h"

#include <algorithm>
#include <string>

#include "platform/translation.h"
#include "rules/animation_kind.h"
#include "rules/bonuses.h"
#include "rules/new_game.h"
#include "rules/score_rule.h"
#include "rules/scoring_pass.h"

namespace tavo {

namespace {

// Stops at zero: a count of 0 would become -1 and is raised to 0 again.
void decrement(std::int32_t& count) { count = std::max(count - 1, 0); }

// The streak premium of a turn that ended without scoring.
void payStreakPremium(GameRules& g) {
  const std::int32_t streak = g.game.scoring.streak;
  // Grows roughly with the cube of the streak: 2 gives 2 * 4 * 4 = 32 and 3 gives 3 * 5 * 5 = 75,
  // before ruleScore applies the active rules.
  const std::int32_t points = ruleScore(streak * (streak + 2) * (streak + 2), g.active());
  g.show.koment(trFormat("Premia {1} pkt. za ułożenie kulek {2} razy pod rząd",
                         {paddedDecimal(points, 0), paddedDecimal(streak, 0)}),
                CommentStyle::Normal);
  // The factor is 64 bits wide, so tripling cannot overflow the 32-bit points.
  addScore(g.game.scoring, g.game.bonus.triplePointsTicks > 0 ? std::int64_t{3} * points : points);
}

// A board that a bonus has emptied would leave nothing to play: the preview's balls come at once.
void refillIfEmptied(GameRules& g) {
  if (g.game.board.ballCount != 0) return;
  fillEmptyBoard(g);
  // gameStep ends by comparing ballCount with the number of squares, so the balls are counted
  // again after the fill.
  recountBalls(g.game.board, g.area());
  g.show.repaintBoard();
}

// A bomb clicked in the normal mode.
void explode(GameRules& g, int x, int y) {
  explodeBomb(g, x, y);
  if (g.game.board.ballCount == 0) fillEmptyBoard(g);
  g.show.repaintBoard();
}

// The selected ball walks to (x, y), then the rest of the turn.
void moveSelected(GameRules& g, int x, int y) {
  TurnState& turn = g.game.turn;
  // Cleared before the walk is tried, so a ball that cannot reach its target also loses its
  // selection.
  turn.ballSelected = 0;
  BallMove& m = g.game.ballMove;
  m.curX = turn.selectedX;
  m.curY = turn.selectedY;
  m.targetX = static_cast<std::uint8_t>(x);
  m.targetY = static_cast<std::uint8_t>(y);
  g.show.graj(SoundCue::Send);
  // A walk that fails ends here: no balls are placed and the streak is left alone.
  if (!moveBall(g)) {
    g.show.repaintBoard();
    return;
  }
  g.show.repaintBoard();
  // When the walk itself scores, the turn stops before placeNextBalls, so the player gets another
  // move without new balls.
  if (scoringPass(g)) {
    g.show.repaintBoard();
    return;
  }
  placeNextBalls(g);
  g.show.repaintBoard();
  // The balls just placed can score too. Only when neither pass scores does the streak end, and it
  // must be paid out before it is reset; a streak of 1 earns no premium.
  if (!scoringPass(g)) {
    if (g.game.scoring.streak >= 2) payStreakPremium(g);
    g.game.scoring.streak = 0;
  }
  refillNextBalls(g);
  g.show.repaintBoard();
}

void normalClick(GameRules& g, int x, int y) {
  TurnState& turn = g.game.turn;
  const auto& cells = g.game.board.planes.cells;
  // The index relies on gameStep having checked that (x, y) lies in the play area.
  const std::uint8_t c = cells[squareIndex(x, y)];
  // A selected ball that has vanished meanwhile leaves nothing to move.
  if (turn.ballSelected && (!g.area().contains(turn.selectedX, turn.selectedY) ||
                            !cell::isPiece(cells[squareIndex(turn.selectedX, turn.selectedY)])))
    turn.ballSelected = 0;
  // Clicking another ball while one is selected simply moves the selection to it.
  if (cell::isPiece(c)) {
    turn.ballSelected = 1;
    turn.selectedX = static_cast<std::uint8_t>(x);
    turn.selectedY = static_cast<std::uint8_t>(y);
    g.show.graj(SoundCue::Select);
  } else if (c == cell::kEmpty) {
    if (turn.ballSelected)
      moveSelected(g, x, y);
    else
      g.show.graj(SoundCue::Select);
  } else {
    // Whatever is neither a piece nor empty is handled as a bomb, and the click sets it off
    // without a ball having to reach it.
    turn.ballSelected = 0;
    explode(g, x, y);
  }
}

// A click on an unsuitable square returns before anything changes, so the bonus stays armed and
// its count is untouched. Joker and swap run the scoring pass, but without the preview balls or
// streak premium that follow a move.
void bonusClick(GameRules& g, int x, int y) {
  TurnState& turn = g.game.turn;
  BonusState& b = g.game.bonus;
  BoardPlanes& p = g.game.board.planes;
  const int s = squareIndex(x, y);
  const std::uint8_t c = p.cells[s];
  auto dropSelection = [&] {
    if (turn.selectedX == x && turn.selectedY == y) turn.ballSelected = 0;
  };
  switch (turn.interactionMode) {
    case InteractionMode::RemoveBall:
      if (c < 1) return;
      dropSelection();
      g.show.graj(SoundCue::RemoveBall);
      removePiece(g, x, y);
      decrement(b.removeBallCount);
      g.show.bonusRowChanged(bar_row::kRemoveBall);
      turn.interactionMode = InteractionMode::Normal;
      refillIfEmptied(g);
      return;
    case InteractionMode::PlaceJoker:
      if (c != cell::kEmpty) return;
      p.cells[s] = cell::kJoker;
      startAnimation(p, s, AnimationKind::Appear, 44, 0);
      decrement(b.jokerCount);
      g.show.bonusRowChanged(bar_row::kJoker);
      turn.interactionMode = InteractionMode::Normal;
      g.show.graj(SoundCue::PlaceJoker);
      // The vanish animation leaves its last frame on the surface; show the board as it now is.
      if (scoringPass(g)) g.show.repaintBoard();
      return;
    case InteractionMode::SwapFirst:
      if (c < 1) return;
      dropSelection();
      // Only the square is remembered here; the swap is counted off at the second pick, so
      // cancelling in between costs nothing.
      b.swapFirstX = x;
      b.swapFirstY = y;
      turn.interactionMode = InteractionMode::SwapSecond;
      g.show.graj(SoundCue::Select);
      return;
    case InteractionMode::SwapSecond:
      // The first square is refused as its own partner, and the mode keeps waiting for a different
      // one.
      if (c < 1 || (x == b.swapFirstX && y == b.swapFirstY)) return;
      dropSelection();
      g.show.graj(SoundCue::Swap);
      swapPieces(g, b.swapFirstX, b.swapFirstY, x, y);
      decrement(b.swapCount);
      g.show.bonusRowChanged(bar_row::kSwap);
      turn.interactionMode = InteractionMode::Normal;
      if (scoringPass(g)) g.show.repaintBoard();
      return;
    case InteractionMode::Normal:
      return;
  }
}

// While a swap waits for its second square, the first one pulses.
void pulseFirstPick(GameRules& g) {
  const BonusState& b = g.game.bonus;
  if (g.game.turn.interactionMode != InteractionMode::SwapSecond || !g.area().contains(b.swapFirstX, b.swapFirstY))
    return;
  BoardPlanes& p = g.game.board.planes;
  const int s = squareIndex(b.swapFirstX, b.swapFirstY);
  // This runs on each tick, so a new pulse starts only once the square's previous animation has
  // finished.
  if (p.animFrames[s] != 0) return;
  if (p.cells[s] > cell::kJoker)
    startAnimation(p, s, AnimationKind::Appear, 44, 1);
  else
    startAnimation(p, s, AnimationKind::Spin, 22, 1);
}

// A full board: every bomb explodes, a held colour bonus is used; still full, the game is over.
void boardFull(GameRules& g) {
  const PlayArea area = g.area();
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x)
      if (g.game.board.planes.cells[squareIndex(x, y)] == cell::kBomb) explodeBomb(g, x, y);
  // The held value is itself the colour to remove, with 0 for none; it is zeroed after use so that
  // it works once.
  if (g.active().bonusesOn && g.game.bonus.clearColour > 0) {
    removeColour(g, g.game.bonus.clearColour);
    g.game.bonus.clearColour = 0;
    g.show.bonusRowChanged(bar_row::kClearColour);
  }
  // Bombs and the colour bonus have changed the cells, so the count must be renewed before
  // deciding whether the board is still full.
  recountBalls(g.game.board, area);
  if (g.game.board.ballCount == area.squares()) {
    g.game.turn.gameOver = 1;
    return;
  }
  // Comes before the placing below, which draws on the preview.
  refillNextBalls(g);
  // Explosions can empty a small board; it is never left without a ball to play.
  if (g.game.board.ballCount == 0) placeNextBalls(g);
  g.show.repaintBoard();
}

}  // namespace

void gameStep(GameRules& g, const TurnInput& input) {
  if (input.boardClick && g.area().contains(input.boardClick->x, input.boardClick->y)) {
    if (g.game.turn.interactionMode == InteractionMode::Normal)
      normalClick(g, input.boardClick->x, input.boardClick->y);
    else
      bonusClick(g, input.boardClick->x, input.boardClick->y);
  }
  // Runs after the click, so a first square picked in this tick starts pulsing at once.
  pulseFirstPick(g);
  // A right click disarms the bonus without counting it off. The bonus bar is handled later, so a
  // row clicked in the same tick is not cancelled by it.
  if (g.game.turn.interactionMode != InteractionMode::Normal && input.rightClick) {
    g.game.turn.interactionMode = InteractionMode::Normal;
    showArmableRowsChanged(g);
  }
  g.show.stepAnimations(true);
  g.show.paintPanel();
  if (g.active().bonusesOn) {
    g.show.paintBonusBar();
    if (input.barRow >= 0) useBonusBarRow(g, input.barRow);
  }
  if (g.game.board.ballCount == g.area().squares()) boardFull(g);
}

}  // namespace tavo
