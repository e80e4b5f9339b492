#pragma once
// The scoring pass: find lines or groups, let them vanish, remove them, pay their points, the
// clear-board premium, the bonus awards and the rising difficulty.
#include <array>

#include "rules/game_rules.h"

namespace tavo {

// One pass over the board; true when it removed at least one square.
bool scoringPass(GameRules& g);

// Which of the eight bonuses a removal of `removed` squares earns, in award order: new preview,
// cancel the next balls, remove a ball, swap, joker, shorter lines, triple points, remove a
// colour; n is the number of balls the rules need.
std::array<bool, 8> earnedBonuses(int gameType, int removed, int n);

}  // namespace tavo
