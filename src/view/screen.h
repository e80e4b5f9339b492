#pragma once
// The playing screen as the drawing code sees it: where it draws, with which pictures, and the
// state of the game and of the screen that it shows. References to the main window's state.
#include <cstddef>

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/mouse_state.h"
#include "platform/surface.h"
#include "rules/board.h"
#include "rules/bonus_state.h"
#include "rules/options.h"
#include "rules/play_area.h"
#include "rules/scoring.h"
#include "rules/turn_state.h"
#include "view/board_view.h"
#include "view/commentary.h"
#include "view/score_panel.h"

namespace tavo {

struct Screen {
  Surface& surface;
  Canvas& canvas;
  ImageList& Obr;
  ImageList& Obrkul;
  const GameOptions& options;
  const ProfilePair& activeProfiles;
  Board& board;
  const TurnState& turn;
  BonusState& bonus;
  const Scoring& scoring;
  BoardView& view;
  ScorePanel& panel;
  CommentQueue& comments;
  const MouseState& mouse;

  // The active profile of the current game type.
  const RuleProfile& rules() const { return activeProfiles[static_cast<std::size_t>(options.gameType & 1)]; }
  PlayArea area() const { return playArea(rules()); }
};

}  // namespace tavo
