#pragma once
// The running game as the rule algorithms see it: references to the state the main window owns,
// and the presentation they call out to.
#include <cstdint>

#include "platform/random.h"
#include "rules/ball_move.h"
#include "rules/board.h"
#include "rules/bonus_state.h"
#include "rules/options.h"
#include "rules/play_area.h"
#include "rules/rule_presentation.h"
#include "rules/scoring.h"
#include "rules/turn_state.h"

namespace tavo {

struct GameRules {
  const GameOptions& options;
  const ProfilePair& storedProfiles;
  ProfilePair& activeProfiles;
  Board& board;
  BallMove& ballMove;
  Scoring& scoring;
  TurnState& turn;
  BonusState& bonus;
  std::uint8_t& timerSoundOn;  // the looping tick of the timed bonuses is playing
  Random& rng;
  RulePresentation& show;

  int gameType() const { return options.gameType & 1; }
  RuleProfile& active() { return activeProfiles[static_cast<std::size_t>(gameType())]; }
  const RuleProfile& active() const { return activeProfiles[static_cast<std::size_t>(gameType())]; }
  PlayArea area() const { return playArea(active()); }
};

}  // namespace tavo
