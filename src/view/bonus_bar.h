#pragma once
// The bonus bar at the left edge: its rows, their pictures, counts and names.
#include <string_view>

#include "platform/mouse_state.h"
#include "platform/surface.h"
#include "rules/bonus_state.h"

namespace tavo {

struct Screen;

// The pixels of row `row` (0 .. 7 from the top) of the bar.
constexpr Rect bonusBarRowRect(int row) { return {17, 90 + 40 * row, 109, 120 + 40 * row}; }

// The row under the pointer, or -1.
int bonusBarRowAt(const MouseState& mouse);

// The row shows its bonus: the player holds it (a timed one still runs).
bool bonusBarRowHeld(const BonusState& bonus, int row);

// The name of the bonus of row `row` as the help calls it; empty for no row.
std::string_view bonusName(int row);

// Draws the rows whose redraw flag is set: the bonus's picture and count, or the background
// where it is not held; the flags are cleared.
void paintBonusBar(Screen& screen);

}  // namespace tavo
