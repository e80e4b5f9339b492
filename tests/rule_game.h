#pragma once
// The rules alone on a game's state, with the recorded presentation: a new game of a size, a
// board from rows of text, the cues and the comments, and the player's clicks as a turn receives
// them. No window, surface or sound device.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board_rows.h"
#include "cue_printing.h"
#include "recording_presentation.h"
#include "rules/bonuses.h"
#include "rules/new_game.h"
#include "rules/turn.h"

namespace tavo::testing {

struct RuleGame : RecordedGame, BoardRows<RuleGame> {
  // gameType 0 lines, 1 groups; the settings' defaults otherwise, without rising difficulty.
  explicit RuleGame(int gameType = 0, std::uint64_t seed = 7) : RecordedGame(seed) {
    options.gameType = static_cast<std::uint8_t>(gameType);
    options.risingDifficulty = 0;
  }

  RuleProfile& stored() { return storedProfiles[options.gameType & 1]; }
  RuleProfile& active() { return rules.active(); }
  GameState& state() { return game; }
  PlayArea area() const { return rules.area(); }

  // A new game on a board of the given size, then an empty board, nothing recorded.
  void newGame(int columns = 10, int rows = 10) {
    stored().lastColumn = static_cast<std::uint8_t>(columns - 1);
    stored().lastRow = static_cast<std::uint8_t>(rows - 1);
    startNewGame(rules);
    game.board.planes.cells.fill(0);
    game.board.planes.clearAnimationPlanes();
    game.board.ballCount = 0;
    forget();
  }
  // What the presentation recorded so far is forgotten.
  void forget() {
    show.events.clear();
    show.cues.clear();
    show.comments.clear();
    show.bonusRowsChanged = {};
  }

  // The cues started since the last call.
  std::vector<SoundCue> takeCues() { return std::exchange(show.cues, {}); }
  // How often `cue` was stopped.
  int stops(SoundCue cue) const { return show.count("stop " + std::to_string(cueIndex(cue))); }
  // The comments with a text, in order: (text, style).
  const std::vector<std::pair<std::string, std::int32_t>>& comments() const { return show.comments; }
  int flips() const { return show.count("flip"); }

  // One step of the turn with the clicks of a frame tick.
  void step(const TurnInput& input = {}) { gameStep(rules, input); }
  void clickSquare(int x, int y) {
    TurnInput input;
    input.boardClick = Square{x, y};
    step(input);
  }
  void clickBarRow(int row) {
    TurnInput input;
    input.barRow = row;
    step(input);
  }
  void rightClick() {
    TurnInput input;
    input.rightClick = true;
    step(input);
  }
  // One tick of the 100 ms timer.
  void timerTick() { countDownTimedBonuses(rules); }
};

}  // namespace tavo::testing
