// Whole games played by the rules alone, linked without the window, the sound or the fonts:
// random clicks on the board and the bar until the board stays full. Prints one line a game and
// exits 0 when every game ended with its invariants kept.
#include <cstdio>

#include "recording_presentation.h"
#include "rules/bonuses.h"
#include "rules/new_game.h"
#include "rules/turn.h"

namespace {

using tavo::testing::RecordedGame;

bool playOneGame(std::uint64_t seed) {
  RecordedGame g(seed);
  tavo::Random clicks(seed * 7919 + 1);
  tavo::startNewGame(g.rules);
  long ticks = 0;
  while (!g.game.turn.gameOver && ticks < 200000) {
    tavo::TurnInput input;
    const tavo::PlayArea area = g.rules.area();
    if (clicks.random(4) != 0) input.boardClick = tavo::Square{clicks.random(area.columns), clicks.random(area.rows)};
    if (clicks.random(20) == 0) input.barRow = clicks.random(8);
    input.rightClick = clicks.random(30) == 0;
    tavo::gameStep(g.rules, input);
    if (ticks % 5 == 0) tavo::countDownTimedBonuses(g.rules);
    g.show.events.clear();
    ++ticks;
    if (g.game.board.ballCount < 0 || g.game.board.ballCount > area.squares() || g.game.scoring.streak > tavo::kMaxStreak) return false;
  }
  std::printf("game %llu: %s after %ld ticks, score %d\n", static_cast<unsigned long long>(seed),
              g.game.turn.gameOver ? "ended" : "still running", ticks, g.game.scoring.score);
  return g.game.turn.gameOver != 0;
}

}  // namespace

int main() {
  bool ok = true;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) ok = playOneGame(seed) && ok;
  return ok ? 0 : 1;
}
