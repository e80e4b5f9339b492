#pragma once
// One step of the game: a pending click on the board in every interaction mode, the move with
// the rest of the turn, and the per-frame work with the board-full procedure.
#include <optional>

#include "rules/game_rules.h"

namespace tavo {

struct Square {
  int x = 0, y = 0;
};

// The clicks pending in this tick, where they landed.
struct TurnInput {
  std::optional<Square> boardClick;  // a left click on a square of the board
  int barRow = -1;                   // a left click on this row of the bonus bar, or -1
  bool rightClick = false;
};

void gameStep(GameRules& g, const TurnInput& input);

}  // namespace tavo
