/*
 * Carries out clicks on the bonus bar, counts the timed bonuses down and plays the sequences that
 * change the board. A click either spends its bonus at once or only sets the interaction mode, so
 * that the bonus waits for a square. The sequences run to their end inside the call: they draw
 * frame after frame through g.show and change the cells only after the last drawing, a swap
 * halfway. Those that take pieces away also recount the balls. The countdown and stopTimerSound
 * share g.timerSoundOn, so that two timed bonuses have one looping tick between them.
 */
#include "rules/bonuses.h"

#include <algorithm>

#include "rules/animation_kind.h"
#include "rules/new_game.h"

namespace tavo {

namespace {

constexpr int kFrames = 44;

void sequencePause(GameRules& g) { g.show.pause(framePause(g.options, Pace::Bonus)); }

// Takes nothing from the bonus's count: the bonus stays held while it waits, which the check of a
// kept game's mode also expects.
void arm(GameRules& g, InteractionMode newMode) {
  g.game.turn.interactionMode = newMode;
  // The new mode replaces whichever was armed before, so a row other than the clicked one may
  // change its look too.
  showArmableRowsChanged(g);
  g.show.graj(SoundCue::Send);
}

}  // namespace

void showArmableRowsChanged(GameRules& g) {
  for (const int row : {bar_row::kRemoveBall, bar_row::kJoker, bar_row::kSwap}) g.show.bonusRowChanged(row);
}

void useBonusBarRow(GameRules& g, int row) {
  BonusState& b = g.game.bonus;
  switch (row) {
    case bar_row::kReroll:
      if (b.rerollCount <= 0) return;
      --b.rerollCount;
      refillNextBalls(g);
      g.show.bonusRowChanged(bar_row::kReroll);
      g.show.graj(SoundCue::Reroll);
      return;
    case bar_row::kSkipSpawn:
      // A zero in the first slot stands for an empty preview: once a skip has zeroed the slots, a
      // second click ends here and costs nothing.
      if (b.skipSpawnCount <= 0 || g.game.board.nextBalls[0] == 0) return;
      --b.skipSpawnCount;
      g.game.board.nextBalls.fill(0);
      g.game.board.nextBallsChanged = 1;
      g.show.bonusRowChanged(bar_row::kSkipSpawn);
      g.show.graj(SoundCue::SkipSpawn);
      return;
    case bar_row::kRemoveBall:
      if (b.removeBallCount > 0) arm(g, InteractionMode::RemoveBall);
      return;
    case bar_row::kSwap:
      if (b.swapCount > 0) arm(g, InteractionMode::SwapFirst);
      return;
    case bar_row::kJoker:
      if (b.jokerCount > 0) arm(g, InteractionMode::PlaceJoker);
      return;
    case bar_row::kClearColour:
      if (b.clearColour <= 0) return;
      // The balls are recounted before this returns, so the test for an empty board below sees the
      // count after the removal.
      removeColour(g, b.clearColour);
      b.clearColour = 0;
      g.show.bonusRowChanged(bar_row::kClearColour);
      // A board left empty would leave nothing to play: the preview's balls come at once.
      if (g.game.board.ballCount == 0) {
        fillEmptyBoard(g);
        recountBalls(g.game.board, g.area());
      }
      // The removal leaves its last frame on the surface; show the board as it now is.
      g.show.repaintBoard();
      return;
    default:
      return;
  }
}

void countDownTimedBonuses(GameRules& g) {
  BonusState& b = g.game.bonus;
  // With 1 and 5 ticks left, one call sounds TimeUp for the first and leaves 0 and 4; the looping
  // tick then goes on for four more calls.
  auto countDown = [&](std::int32_t& ticks, int row) {
    if (ticks <= 0) return;
    if (ticks == 1) g.show.graj(SoundCue::TimeUp);
    --ticks;
    g.show.bonusRowChanged(row);
    if (!g.timerSoundOn) {
      g.show.graj(SoundCue::Tick);
      g.timerSoundOn = 1;
    }
  };
  countDown(b.shortLineTicks, bar_row::kShortLines);
  countDown(b.triplePointsTicks, bar_row::kTriplePoints);
  if (b.shortLineTicks <= 0 && b.triplePointsTicks <= 0) stopTimerSound(g);
}

void stopTimerSound(GameRules& g) {
  // The countdown calls this on each timer tick without a running bonus; the flag turns those
  // calls into nothing.
  if (!g.timerSoundOn) return;
  g.show.stopCue(SoundCue::Tick);
  g.timerSoundOn = 0;
}

void explodeBomb(GameRules& g, int x, int y) {
  const PlayArea area = g.area();
  if (!area.contains(x, y)) return;
  BoardPlanes& p = g.game.board.planes;
  g.show.graj(SoundCue::Explosion);
  for (int k = 0; k < kFrames; ++k) {
    g.show.explosionFrame(x, y, k);
    g.show.flip();
    sequencePause(g);
  }
  p.cells[squareIndex(x, y)] = cell::kEmpty;
  // The bounds test must come before the index: for a bomb on (0, 1) the neighbour (-1, 1) would
  // give index 9, which is square (9, 0). A bomb in a corner clears three neighbours.
  for (const auto& n : kBombNeighbours)
    if (area.contains(x + n[0], y + n[1])) p.cells[squareIndex(x + n[0], y + n[1])] = cell::kEmpty;
  recountBalls(g.game.board, area);
}

void removePiece(GameRules& g, int x, int y) {
  if (!g.area().contains(x, y)) return;
  for (int k = 0; k < kFrames; ++k) {
    sequencePause(g);
    g.show.removalFrame(x, y, k);
    g.show.flip();
  }
  g.game.board.planes.cells[squareIndex(x, y)] = cell::kEmpty;
  g.show.repaintSquare(x, y);
  recountBalls(g.game.board, g.area());
}

void removeColour(GameRules& g, int colour) {
  // Only the ball colours 1 .. 10 pass; jokers (11) and bombs (12) cannot be removed this way.
  if (colour < 1 || colour >= cell::kJoker) return;
  const PlayArea area = g.area();
  BoardPlanes& p = g.game.board.planes;
  g.show.graj(SoundCue::ClearColour);
  for (int k = 0; k < kFrames; ++k) {
    sequencePause(g);
    g.show.colourRemovalFrame(colour, k);
    // The cells go empty after the last frame is drawn but before it is flipped to the screen.
    if (k == kFrames - 1)
      for (int x = 0; x < area.columns; ++x)
        for (int y = 0; y < area.rows; ++y)
          if (p.cells[squareIndex(x, y)] == colour) p.cells[squareIndex(x, y)] = cell::kEmpty;
    g.show.flip();
  }
  recountBalls(g.game.board, area);
}

void swapPieces(GameRules& g, int x1, int y1, int x2, int y2) {
  const PlayArea area = g.area();
  if (!area.contains(x1, y1) || !area.contains(x2, y2)) return;
  BoardPlanes& p = g.game.board.planes;
  const int s1 = squareIndex(x1, y1), s2 = squareIndex(x2, y2);
  // The codes change places between the halves, after 44 of the 88 frames. No recount is needed,
  // as a swap leaves the number of pieces as it was.
  for (const SwapHalf half : {SwapHalf::Vanishing, SwapHalf::Appearing}) {
    if (half == SwapHalf::Appearing) std::swap(p.cells[s1], p.cells[s2]);
    for (int k = 0; k < kFrames; ++k) {
      sequencePause(g);
      g.show.swapFrame(x1, y1, x2, y2, half, k);
      g.show.flip();
    }
  }
  // The animation planes are not swapped with the cells, so what ran on either square belonged to
  // the piece that has left it.
  stopAnimation(p, s1);
  stopAnimation(p, s2);
  g.show.repaintSquare(x1, y1);
  g.show.repaintSquare(x2, y2);
}

}  // namespace tavo
