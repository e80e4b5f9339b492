#pragma once
// The playing screen as the drawing code sees it: where it draws, with which pictures, and the
// state of the game and of the screen that it shows. References to the main window's state.
#include <cstddef>

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/mouse_state.h"
#include "platform/surface.h"
#include "rules/game_state.h"
#include "rules/options.h"
#include "rules/play_area.h"
#include "view/board_view.h"
#include "view/bonus_bar.h"
#include "view/commentary.h"
#include "view/score_panel.h"

namespace tavo {

struct Screen {
  Surface& surface;
  Canvas& canvas;
  ImageList& Obr;
  ImageList& Obrkul;
  const GameOptions& options;
  GameState& game;  // it draws the board's animations and moves the commentary on
  BoardView& view;
  ScorePanel& panel;
  BonusBarState& bar;
  const MouseState& mouse;

  // The active profile of the current game type.
  const RuleProfile& rules() const { return game.rules(options.gameType); }
  PlayArea area() const { return playArea(rules()); }
};

}  // namespace tavo
