#pragma once
// The line at the foot of the title that tells how to start a game.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace tavo {

// In the player's language.
std::string_view titleStartHint();

// The hint as the first frame wrote it, copied onto every frame after it.
struct TitleHint {
  Rect rect;                          // empty until written
  std::vector<std::uint16_t> pixels;  // the rectangle's pixels, row by row: the line on black
};

// Every pixel the hint marks: in the bottom right corner, clear of the list on the left and of
// the last result in the middle.
Rect titleHintRect(Canvas& canvas);

// The hint in its small grey type onto a frame just filled with black.
void drawTitleHint(TitleHint& hint, Canvas& canvas);

}  // namespace tavo
