#pragma once
// The bonus bar at the left edge: its rows, their pictures, counts and names.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/mouse_state.h"
#include "platform/surface.h"
#include "rules/bonus_state.h"
#include "rules/bonuses.h"

namespace tavo {

struct Screen;

// What the bar keeps of its own: the rows owed a repaint.
struct BonusBarState {
  std::array<std::uint8_t, bar_row::kCount> redraw{};
};

// The row (0 .. 7; nothing for any other) is owed a repaint.
inline void markBonusRow(BonusBarState& bar, int row) {
  if (row >= 0 && row < bar_row::kCount) bar.redraw[static_cast<std::size_t>(row)] = 1;
}

// The pixels of row `row` (0 .. 7 from the top) of the bar.
constexpr Rect bonusBarRowRect(int row) { return {17, 90 + 40 * row, 109, 120 + 40 * row}; }

// The row under the pointer, or -1.
int bonusBarRowAt(const MouseState& mouse);

// The row shows its bonus: the player holds it (a timed one still runs).
bool bonusBarRowHeld(const BonusState& bonus, int row);

// The name of the bonus of row `row` as the help calls it, in the player's language; empty for no row.
std::string_view bonusName(int row);

// Draws the rows owed a repaint: the bonus's picture and count, or the background where it is not
// held; the rows are then paid.
void paintBonusBar(Screen& screen);

}  // namespace tavo
