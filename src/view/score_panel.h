#pragma once
// The score box, the preview column and the streak meter around the board.
#include <cstdint>

namespace tavo {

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

}  // namespace tavo
