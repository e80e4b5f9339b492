#pragma once
// Bombs and the bonuses: the rows of the bonus bar, the countdown of the timed bonuses, and the
// board operations that play their own sequences: explode a bomb, remove a piece, remove a
// colour, swap two pieces.
#include <array>

#include "rules/game_rules.h"

namespace tavo {

// The squares around an exploding bomb, as (dx, dy), in the order they are handled.
constexpr std::array<std::array<int, 2>, 8> kBombNeighbours = {
    {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

// The rows of the bonus bar from the top.
namespace bar_row {
constexpr int kReroll = 0, kSkipSpawn = 1, kRemoveBall = 2, kSwap = 3, kJoker = 4, kShortLines = 5,
              kTriplePoints = 6, kClearColour = 7;
constexpr int kCount = 8;
}  // namespace bar_row

// The rows of the bonuses that wait for a square show whether one is armed: a mode changed.
void showArmableRowsChanged(GameRules& g);

// A left click on row `row` of the bar: the bonus of that row used or armed, if it is held.
void useBonusBarRow(GameRules& g, int row);

// One tick of the 100 ms timer: the timed bonuses count down, with their ticking.
void countDownTimedBonuses(GameRules& g);
// Stops the looping tick of the timed bonuses if it plays.
void stopTimerSound(GameRules& g);

void explodeBomb(GameRules& g, int x, int y);
void removePiece(GameRules& g, int x, int y);
void removeColour(GameRules& g, int colour);
void swapPieces(GameRules& g, int x1, int y1, int x2, int y2);

}  // namespace tavo
