#pragma once
// Taking the last move back: what counts as a move, and the game as the last move found it.
#include <optional>

#include "rules/game_state.h"

namespace tavo {

// The step from `before` to `after` was a move: it changed the board, the preview, the score, the
// streak or the bonuses held. Selecting a ball, arming a bonus or picking the first square of a
// swap is none.
bool isMove(const GameState& before, const GameState& after);

// One step back: the game as the last move found it, from that move until the next one replaces
// it or an undo uses it up.
class UndoStep {
 public:
  // A step of the game ran from `before` to `after`.
  void stepped(const GameState& before, const GameState& after) {
    if (isMove(before, after)) before_ = before;
  }
  bool available() const { return before_.has_value(); }
  // Puts the game back as the last move found it, generator and all, so the same balls follow
  // again; the path search's scratch is not the game's and stays.
  void takeBack(GameState& game);
  void forget() { before_.reset(); }

 private:
  std::optional<GameState> before_;
};

}  // namespace tavo
