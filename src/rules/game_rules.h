#pragma once
// The running game as the rule algorithms see it: the game's state, the options and stored
// rules it starts from, and the presentation they call out to.
#include <cstdint>

#include "rules/game_state.h"
#include "rules/options.h"
#include "rules/play_area.h"
#include "rules/rule_presentation.h"

namespace tavo {

struct GameRules {
  const GameOptions& options;
  const ProfilePair& storedProfiles;
  GameState& game;
  std::uint8_t& timerSoundOn;  // the looping tick of the timed bonuses is playing
  RulePresentation& show;

  int gameType() const { return options.gameType & 1; }
  RuleProfile& active() { return game.rules(gameType()); }
  const RuleProfile& active() const { return game.rules(gameType()); }
  PlayArea area() const { return playArea(active()); }
};

}  // namespace tavo
