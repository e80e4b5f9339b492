#pragma once
// The line at the foot of the title that tells how to start a game.
#include <string_view>

#include "platform/canvas.h"

namespace tavo {

inline constexpr std::string_view kTitleStartHint = "Spacja, Enter lub kliknięcie – nowa gra";

// Every pixel the hint marks: in the bottom right corner, clear of the list on the left and of
// the last result in the middle.
Rect titleHintRect(Canvas& canvas);

// The hint in its small grey type; the canvas keeps its font and colour afterwards.
void drawTitleHint(Canvas& canvas);

}  // namespace tavo
