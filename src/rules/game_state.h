#pragma once
// The game itself as one value: the active rules, the board with its preview, the ball on its
// way, the score and the streak, the turn with the selection, the bonuses held, the commentary
// and the generator's state. The main window owns one; the rules and the drawing refer to it; a
// kept game and an undo are copies of it.
#include <cstddef>

#include "platform/random.h"
#include "rules/ball_move.h"
#include "rules/board.h"
#include "rules/bonus_state.h"
#include "rules/comment_queue.h"
#include "rules/options.h"
#include "rules/play_area.h"
#include "rules/scoring.h"
#include "rules/turn_state.h"

namespace tavo {

struct GameState {
  ProfilePair activeProfiles;  // copied from the stored ones at a new game, raised by rising difficulty
  Board board;
  BallMove ballMove;
  Scoring scoring;
  TurnState turn;
  BonusState bonus;
  CommentQueue comments;
  Random rng;

  // The active profile of a game type (0 lines, 1 groups).
  RuleProfile& rules(int gameType) { return activeProfiles[static_cast<std::size_t>(gameType & 1)]; }
  const RuleProfile& rules(int gameType) const { return activeProfiles[static_cast<std::size_t>(gameType & 1)]; }
};

}  // namespace tavo
