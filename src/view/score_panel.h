#pragma once
// The score box, the preview column, the streak meter and the commentary line around the board.
#include <cstdint>

#include "platform/canvas.h"

namespace tavo {

struct Screen;

struct ScorePanel {
  std::int32_t scoreCentreX = 0;
  std::int32_t scoreTop = 0;
  std::int32_t previewLeft = 0;
  std::int32_t previewTop = 0;
  std::int32_t scoreBoxWidth = 0;
  std::int32_t scoreBoxHeight = 0;
  std::int32_t displayedScore = 0;
  std::int32_t displayedBar = 0;
};

// Height in pixels of the lit streak meter for a streak of 0..10: floor(streak * 19.6).
int streakBarTarget(int streak);

// The layout of a new game, the score box measured in its font, nothing shown yet.
void resetScorePanel(ScorePanel& panel, Canvas& canvas);

// The four sections in their order (score, preview, streak meter, commentary), each painted only
// when its shown value differs from the game's.
void paintScorePanel(Screen& screen);

// The score, the preview and the streak meter shown at the game's values at once, without the
// frames that roll them there: the panel of a board that stays frozen.
void paintSettledScorePanel(Screen& screen);

// The head comment drawn again where it stands, as it looks now; nothing moves or counts down.
void paintCommentaryAsItStands(Screen& screen);

}  // namespace tavo
