#pragma once
// A new game, the preview of the next balls and their placement on the board.
#include <cstdint>

#include "rules/game_rules.h"

namespace tavo {

// The rules' part of a new game: the stored rules copied into the active ones, an empty board
// with its first balls and a preview, score, streak, bonuses, mode and commentary reset, the first
// threshold of rising difficulty. The screen's part is the presentation's.
void startNewGame(GameRules& g);

// Draws the preview: as many balls as the rules place per turn and the board has room for, each
// a colour in play, or with chance 1 in 100 a joker (or a bomb, when bombs are on).
void refillNextBalls(GameRules& g);

// Puts the preview's balls on random empty squares, each starting its appearing animation.
void placeNextBalls(GameRules& g);

// Puts the preview's balls on an empty board, drawing a preview first when it is empty.
void fillEmptyBoard(GameRules& g);

// ballCount := the occupied squares of the play area.
void recountBalls(Board& board, PlayArea area);

}  // namespace tavo
