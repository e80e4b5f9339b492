/*
 * Deals the balls: a preview is drawn into nextBalls, later placed on random empty squares, and a
 * new one drawn. Colours and squares come from the one generator in g.game.rng, so the order and
 * number of draws are part of the game: an added or moved draw changes all that follows.
 */
#include "rules/new_game.h"

#include <algorithm>

#include "rules/animation_kind.h"
#include "rules/score_rule.h"

namespace tavo {

namespace {

int emptySquares(const BoardPlanes& planes, PlayArea area) {
  int empty = 0;
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x)
      if (planes.cells[squareIndex(x, y)] == cell::kEmpty) ++empty;
  return empty;
}

std::uint8_t drawPreviewBall(GameRules& g) {
  const RuleProfile& rules = g.active();
  // One roll in 100 gives a special ball; with bombs on, a second roll chooses between the joker
  // and the code after it.
  if (g.game.rng.random(100) == 0)
    return rules.bombsOn ? static_cast<std::uint8_t>(cell::kJoker + g.game.rng.random(2)) : cell::kJoker;
  int c = 0;
  // Colours not in play are drawn again, which keeps the enabled ones equally likely. At least one
  // must be enabled, or the loop never ends.
  do {
    c = g.game.rng.random(kColourCount) + 1;
  } while (!rules.colourEnabled[static_cast<std::size_t>(c - 1)]);
  return static_cast<std::uint8_t>(c);
}

}  // namespace

void refillNextBalls(GameRules& g) {
  Board& board = g.game.board;
  // With 5 balls a turn and 2 empty squares, 2 slots are filled and the others stay 0.
  const int n = std::min<int>(g.active().newBallsPerTurn, emptySquares(board.planes, g.area()));
  board.nextBalls.fill(0);
  for (int i = 0; i < n && i < kPreviewSlots; ++i) board.nextBalls[static_cast<std::size_t>(i)] = drawPreviewBall(g);
  board.nextBallsChanged = 1;
}

void placeNextBalls(GameRules& g) {
  Board& board = g.game.board;
  BoardPlanes& p = board.planes;
  const PlayArea area = g.area();
  if (board.nextBalls[0] != 0) g.show.graj(SoundCue::NewBalls);
  int empty = emptySquares(p, area);
  const int slots = std::min<int>(g.active().newBallsPerTurn, kPreviewSlots);
  for (int i = 0; i < slots; ++i) {
    const std::uint8_t code = board.nextBalls[static_cast<std::size_t>(i)];
    if (code == 0) continue;
    // A preview larger than the free room places what fits, in slot order.
    if (empty == 0) break;
    int x = 0, y = 0;
    // Ends because empty is above 0 here; the count is lowered after each placement to keep that
    // true.
    do {
      x = g.game.rng.random(area.columns);
      y = g.game.rng.random(area.rows);
    } while (p.cells[squareIndex(x, y)] != cell::kEmpty);
    const int s = squareIndex(x, y);
    p.cells[s] = code;
    if (code == cell::kBomb)
      startAnimation(p, s, AnimationKind::Grow, 22, 2);
    else
      startAnimation(p, s, AnimationKind::Appear, 44, 0);
    --empty;
  }
}

void fillEmptyBoard(GameRules& g) {
  // An empty board with an empty preview (the next balls cancelled) would leave nothing to play.
  if (g.game.board.nextBalls[0] == 0) refillNextBalls(g);
  placeNextBalls(g);
}

// Bombs and jokers count too: 81 squares with 30 empty give 51.
void recountBalls(Board& board, PlayArea area) { board.ballCount = area.squares() - emptySquares(board.planes, area); }

void startNewGame(GameRules& g) {
  Board& board = g.game.board;
  board.planes.cells.fill(0);
  board.planes.clearAnimationPlanes();
  // Must come before the draws, which go by the active rules; the board is cleared first because
  // refillNextBalls counts its empty squares.
  g.game.activeProfiles = g.storedProfiles;

  refillNextBalls(g);
  placeNextBalls(g);
  // The first preview is now on the board; this second one is what the player sees coming.
  refillNextBalls(g);

  g.game.turn.ballSelected = 0;
  g.game.scoring = Scoring{};
  g.game.bonus = BonusState{};
  g.game.turn.interactionMode = InteractionMode::Normal;
  g.game.comments.commentCount = 0;
  board.ballCount = 3;
  // The base is 2000 for lines and 4000 for groups, before ruleScore adapts it to the rules.
  board.riseThreshold = ruleScore(2000 + 2000 * g.gameType(), g.active());
}

}  // namespace tavo
